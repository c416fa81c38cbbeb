/*
 * Starts the desktop program and runs its event loop, but ends at once, with success, when the
 * claim to be the single instance fails.
 */
#include "platform/desktop/desktop_workspace.h"
#include "platform/desktop/quit_signals.h"
#include "platform/desktop/single_instance.h"
#include "platform/dialogs/desktop_dialogs.h"
#include "shell/korvane_app.h"

#include <QApplication>
#include <QQuickWindow>

int main(int argc, char** argv) {
    using namespace korvane;

    shell::KorvaneApp::announceIdentity();
    const QApplication application(argc, argv);
    platform::SingleInstance instance;
    if (!instance.claim()) {
        return EXIT_SUCCESS;
    }
    platform::quitOnSignals();

    // Declared before the app, which needs them for as long as it lives, so that they are
    // destroyed after it.
    platform::DesktopDialogs dialogs;
    platform::DesktopWorkspace workspace;
    const shell::KorvaneApp app(dialogs, workspace);
    if (app.window() == nullptr) {
        return EXIT_FAILURE;
    }
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, app.window(),
                     [&app] { app.bringToFront(); });
    return QApplication::exec();
}
