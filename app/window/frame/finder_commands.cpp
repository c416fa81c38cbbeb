/*
 * Passes the window's commands on to the model, running those that ask for a file or folder
 * through runWithDialogs.
 */
#include "window/frame/finder_commands.h"

namespace korvane::window {

using model::FinderPanel;

bool FinderCommands::idle() const {
    return !model().busy() && !model().panel();
}

void FinderCommands::chooseFolder() {
    runWithDialogs([this] { model().chooseFolder(); });
}

void FinderCommands::importCleanupPlan() {
    runWithDialogs([this] { model().importCleanupPlan(); });
}

void FinderCommands::rescan() {
    if (idle()) {
        // Scans the same folders again. The check is made here too, so a call while busy or under
        // a panel does nothing.
        model().scan(model().scanFolders());
    }
}

void FinderCommands::showIssues() {
    model().setPanel(FinderPanel{FinderPanel::Kind::issues});
}

void FinderCommands::showPreferredFolders() {
    model().setPanel(FinderPanel{FinderPanel::Kind::preferredFolders});
}

void FinderCommands::showGuide() {
    model().setPanel(FinderPanel{FinderPanel::Kind::guide});
}

void FinderCommands::closePanel() {
    // An empty optional stands for no panel.
    model().setPanel(std::nullopt);
}

} // namespace korvane::window
