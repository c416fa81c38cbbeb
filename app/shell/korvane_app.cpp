#include "shell/korvane_app.h"

#include "style/look.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QScreen>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

using namespace Qt::StringLiterals;

namespace korvane::shell {
namespace {

/// Keeps the window and its frame within the screen's available area, at any scale. Where even its least size
/// does not fit, it takes what there is, and the page scrolls to the rest.
void fitToScreen(QWindow& window) {
    // Measured in the screen's own pixels, for at a scale such as 1.5 the logical ones are rounded.
    const QRect room = window.screen()->handle()->availableGeometry();
    const QMargins frame = window.handle()->frameMargins();
    const QSizeF most = QSizeF(room.size().shrunkBy(frame)) / window.devicePixelRatio();
    const QSize fits(int(most.width()), int(most.height()));
    window.setMinimumSize(window.minimumSize().boundedTo(fits));
    window.resize(window.size().boundedTo(fits));
    if (!room.contains(window.handle()->geometry().marginsAdded(frame))) {
        window.setFramePosition(window.screen()->availableGeometry().topLeft());
    }
}

} // namespace

void KorvaneApp::announceIdentity() {
    QGuiApplication::setApplicationName(u"Korvane"_s);
    QGuiApplication::setApplicationVersion(QString::fromLatin1(KORVANE_VERSION));
    QGuiApplication::setDesktopFileName(u"tech.brisal.app.korvane"_s);
}

KorvaneApp::KorvaneApp(platform::Dialogs& dialogs, platform::Workspace& workspace)
    : model_(dialogs, workspace), finder_(model_, workspace) {
    style::applyLook();
    QGuiApplication::setWindowIcon(QIcon(u":/icons/tech.brisal.app.korvane.svg"_s));
    engine_.setInitialProperties({
        {u"finder"_s, QVariant::fromValue(&finder_)},
        {u"updates"_s, QVariant::fromValue(&updates_)},
    });
    engine_.load(u":/qt-project.org/imports/Korvane/Shell/MainWindow.qml"_s);
    if (QQuickWindow* shown = window()) {
        fitToScreen(*shown);
        // The window manager tells the size of its frame once it has put the window on the screen.
        QObject::connect(
            shown, &QQuickWindow::frameSwapped, shown, [shown] { fitToScreen(*shown); },
            Qt::SingleShotConnection);
    }
}

QQuickWindow* KorvaneApp::window() const {
    return qobject_cast<QQuickWindow*>(engine_.rootObjects().value(0));
}

void KorvaneApp::bringToFront() const {
    window()->setWindowStates(window()->windowStates() & ~Qt::WindowMinimized);
    window()->raise();
    window()->requestActivate();
}

} // namespace korvane::shell
