/*
 * Translates the model's state into what the frame shows. The phase decides the screen, the
 * model's panel decides the sheet, and both are worked out anew at each read. The review's outcome
 * travels the other way: its signals close the panel and, when confirmed, start the move to the
 * trash.
 */
#include "window/frame/finder_presenter.h"

#include "window/wording.h"

namespace korvane::window {

using namespace Qt::StringLiterals;

FinderPresenter::FinderPresenter(model::FinderModel& model, platform::Workspace& workspace)
    : Presenter(model), workspace_(workspace) {
    connect(&review_, &ReviewPresenter::cancelled, &commands_, &FinderCommands::closePanel);
    // The lambda holds the model by reference, which is why the model must outlive the presenter.
    connect(&review_, &ReviewPresenter::confirmed, this,
            [this, &model](const std::shared_ptr<const model::BatchReview>& batch, bool allowUnverified) {
                commands_.closePanel();
                model.trash(batch, allowUnverified);
            });
}

QString FinderPresenter::subtitle() const {
    const auto& folders = model().scanFolders();
    // Two folders or more are given as a count; a single one is shown by its path.
    return folders.size() > 1 ? foldersSelectedText(folders.size()) : pathLines(folders);
}

bool FinderPresenter::showsFooter() const {
    return screen() == Screen::Results || screen() == Screen::Failed;
}

FinderPresenter::Screen FinderPresenter::screen() const {
    using enum model::FinderModel::Phase;
    switch (model().phase()) {
    case initial:
        return Screen::Welcome;
    case scanning:
    case comparing:
    case moving:
        return Screen::Progress;
    case ready:
        // A finished scan has two screens, so this one phase needs the groups as well.
        return model().groups().empty() ? Screen::NoResults : Screen::Results;
    case failed:
        return Screen::Failed;
    }
    // Reaching this is undefined behaviour, so a new phase needs a case of its own above.
    std::unreachable();
}

QString FinderPresenter::news() const {
    const Screen shown = screen();
    if (shown == Screen::Progress) {
        return {};
    }
    const QString heading = shown == Screen::NoResults ? noResults_.title() : QString();
    // With one part empty, joining them gives just the other. The full stop goes in only between
    // two: "A" and "B" become "A. B".
    return heading.isEmpty() || model().receipt().isEmpty() ? heading + model().receipt()
                                                            : heading + u". "_s + model().receipt();
}

FinderPresenter::Panel FinderPresenter::panel() const {
    const auto& shown = model().panel();
    if (!shown) {
        return Panel::NoPanel;
    }
    switch (shown->id) {
    case model::FinderPanel::Kind::review:
        return Panel::Review;
    case model::FinderPanel::Kind::issues:
        return Panel::Issues;
    case model::FinderPanel::Kind::preferredFolders:
        return Panel::PreferredFolders;
    case model::FinderPanel::Kind::guide:
        return Panel::Guide;
    }
    std::unreachable();
}

void FinderPresenter::update() {
    const auto& shown = model().panel();
    // Without a panel the review gets a null batch, so an earlier one does not stay behind.
    review_.present(shown ? shown->review : nullptr, model().appliedSettings().similarPhotosOnly);
}

} // namespace korvane::window
