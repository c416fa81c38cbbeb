#include "shell/korvane_app.h"

#include "style/look.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace korvane::shell {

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
