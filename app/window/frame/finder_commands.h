#pragma once

#include "window/presenter.h"

namespace korvane::window {

/// The actions that the menus and several areas of the window offer alike.
class FinderCommands : public Presenter {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool idle READ idle NOTIFY changed)

public:
    using Presenter::Presenter;

    /// The model is not busy and shows no panel: whatever starts a scan is enabled only then.
    [[nodiscard]] bool idle() const;

    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void importCleanupPlan();
    Q_INVOKABLE void rescan();

    Q_INVOKABLE void showIssues();
    Q_INVOKABLE void showPreferredFolders();
    Q_INVOKABLE void showGuide();
    Q_INVOKABLE void closePanel();
};

} // namespace korvane::window
