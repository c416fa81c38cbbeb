/*
 * Words the scan bar from the model's phase, folders and settings. Nothing is cached, so each call
 * describes the model as it stands at that moment.
 */
#include "window/scan/scope_presenter.h"

#include "window/wording.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

QString ScopePresenter::caption() const {
    using enum model::FinderModel::Phase;
    const std::size_t count = model().scanFolders().size();
    switch (model().phase()) {
    case initial:
        // Only a count of 1 is singular, so an empty list takes the plural.
        return count == 1 ? u"Selected folder"_s : u"Selected folders"_s;
    case scanning:
        return count == 1 ? u"Scanning folder"_s : u"Scanning %1 folders"_s.arg(count);
    case comparing:
        return model().appliedSettings().similarPhotosOnly ? u"Comparing photo similarities"_s
                                                           : u"Checking file contents"_s;
    case ready:
        return count == 1 ? u"Scanned folder"_s : u"Scanned %1 folders"_s.arg(count);
    case moving:
        return u"Moving selected files"_s;
    case failed:
        return u"Scan incomplete"_s;
    }
    // Without a default case a compiler can warn of a phase left out. Getting here is undefined
    // behaviour, so a new phase needs its own case above.
    std::unreachable();
}

QString ScopePresenter::title() const {
    const auto& folders = model().scanFolders();
    // front() needs a folder to exist, which the test for exactly 1 ensures; an empty list gives
    // "0 folders selected".
    return folders.size() == 1 ? folders.front().nameText() : foldersSelectedText(folders.size());
}

QString ScopePresenter::toolTip() const {
    return pathLines(model().scanFolders());
}

QString ScopePresenter::rescanLabel() const {
    return model().scanNeedsRefresh() ? u"Rescan Now"_s : u"Rescan"_s;
}

} // namespace korvane::window
