/*
 * Words the progress screen from the model's phase, settings and scan folders. Nothing is stored,
 * so each getter answers for the moment it is called.
 */
#include "window/frame/progress_presenter.h"

#include "window/wording.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

using Phase = model::FinderModel::Phase;

QString ProgressPresenter::title() const {
    switch (model().phase()) {
    case Phase::comparing:
        return model().appliedSettings().similarPhotosOnly ? u"Comparing photo similarities…"_s
                                                           : u"Checking file contents…"_s;
    case Phase::moving:
        return u"Moving files to Trash…"_s;
    // Any phase but comparing and moving ends up here, not just scanning.
    default:
        return u"Scanning selected folders…"_s;
    }
}

bool ProgressPresenter::cancellable() const {
    // A move to Trash is left out, so it is not offered for cancelling.
    return model().phase() == Phase::scanning || model().phase() == Phase::comparing;
}

QString ProgressPresenter::folders() const {
    const auto& folders = model().scanFolders();
    // Three folders read "3 selected folders"; a single one, or none, goes to pathLines() instead.
    return folders.size() > 1 ? u"%1 selected folders"_s.arg(folders.size()) : pathLines(folders);
}

QString ProgressPresenter::foldersToolTip() const {
    return pathLines(model().scanFolders());
}

} // namespace korvane::window
