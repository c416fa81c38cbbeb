#include "platform/desktop_dialogs.h"
#include "platform/desktop_workspace.h"
#include "platform/quit_signals.h"
#include "shell/korvane_app.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace korvane;

    shell::KorvaneApp::announceIdentity();
    const QApplication application(argc, argv);
    platform::quitOnSignals();

    platform::DesktopDialogs dialogs;
    platform::DesktopWorkspace workspace;
    const shell::KorvaneApp app(dialogs, workspace);
    return app.window() != nullptr ? QApplication::exec() : EXIT_FAILURE;
}
