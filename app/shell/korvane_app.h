#pragma once

#include "shell/update_check_state.h"
#include "window/frame/finder_presenter.h"

#include <QQmlApplicationEngine>

class QQuickWindow;

namespace korvane::shell {

/// The one model and the one window that shows it. Destruction takes the window away first, then lets the
/// model finish and record a move that is under way.
class KorvaneApp {
public:
    /// Tells the desktop our name and version. Call it before the `QApplication` is made, which reads them.
    static void announceIdentity();

    /// Opens the window. The services must outlive the application.
    KorvaneApp(platform::Dialogs& dialogs, platform::Workspace& workspace);

    /// Null when it could not be loaded, as when a QML module is not installed; Qt has then said why.
    [[nodiscard]] QQuickWindow* window() const;
    void bringToFront() const;

    [[nodiscard]] model::FinderModel& model() { return model_; }
    [[nodiscard]] window::FinderPresenter& finder() { return finder_; }

private:
    UpdateCheckState updates_;
    model::FinderModel model_;
    window::FinderPresenter finder_;
    QQmlApplicationEngine engine_;
};

} // namespace korvane::shell
