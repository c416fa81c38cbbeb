/*
 * Turns the model's two flags, for same names and similar photos, into one mode of three and back,
 * and words the notice on changes that await a scan.
 */
#include "window/scan/scan_controls_presenter.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

ScanControlsPresenter::Mode ScanControlsPresenter::mode() const {
    // Tested first, so similar photos wins if both flags are set.
    if (model().similarPhotosOnly()) {
        return Mode::SimilarPhotos;
    }
    return model().sameNameOnly() ? Mode::SameFilename : Mode::ExactContents;
}

void ScanControlsPresenter::setMode(Mode mode) {
    // ExactContents is sent as false and false, the pair that mode() maps back to it.
    model().selectScanMode(mode == Mode::SameFilename, mode == Mode::SimilarPhotos);
}

QString ScanControlsPresenter::refreshNotice() const {
    if (model().foldersChangedSinceScan()) {
        return u"These folders changed. Rescan before reviewing or moving files."_s;
    }
    return hasFolders() ? u"Choose Rescan Now above to apply these changes."_s
                        : u"These settings apply to your next scan."_s;
}

} // namespace korvane::window
