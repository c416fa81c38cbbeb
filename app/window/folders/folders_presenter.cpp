/*
 * Copies the model's two folder lists into row lists for QML, and opens the dialogs that add to
 * them.
 */
#include "window/folders/folders_presenter.h"

namespace korvane::window {
namespace {

using platform::FilePath;

void follow(RowList<FilePath>& list, const std::vector<FilePath>& folders) {
    // An unchanged list is not edited at all.
    if (list.rows() != folders) {
        list.edit(folders, std::identity());
    }
}

} // namespace

FoldersPresenter::FoldersPresenter(model::FinderModel& model) : Presenter(model) {
    // Fills the lists at once. The call is qualified because virtual dispatch in a constructor
    // goes no further than this class.
    FoldersPresenter::update();
}

void FoldersPresenter::addPreferred() {
    runWithDialogs([this] { model().choosePreferredFolder(); });
}

void FoldersPresenter::addExcluded() {
    runWithDialogs([this] { model().chooseProtectedFolders(); });
}

void FoldersPresenter::update() {
    follow(preferred_, model().preferredFolders());
    follow(excluded_, model().protectedFolders());
}

} // namespace korvane::window
