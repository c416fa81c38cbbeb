/*
 * Loads a window from QML source and turns warnings into test failures. A QmlScene installs the
 * message handler, then loads the window, then gives it to the driver.
 */
#include "support/qml_test.h"

#include "style/look.h"

#include <QQmlComponent>

#include <stdexcept>

namespace korvane::testing {
namespace {

void failOnWarning(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    // The offscreen platform has no window manager to raise a window or to limit its size.
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith("This plugin does not support")) {
        ADD_FAILURE() << message.toStdString();
    }
}

std::unique_ptr<QQuickWindow> load(QQmlEngine& engine, const QByteArray& source,
                                   const QVariantMap& properties) {
    style::applyLook();
    QQmlComponent component(&engine);
    component.setData(source, QUrl("qrc:/scene.qml"));
    std::unique_ptr<QQuickWindow> window(
        component.isReady() ? qobject_cast<QQuickWindow*>(component.createWithInitialProperties(properties))
                            : nullptr);
    if (!window) {
        throw std::runtime_error("No window was loaded: " + component.errorString().toStdString());
    }
    return window;
}

} // namespace

// Qt hands back the handler that was in place, so these can be nested as long as the last one made
// goes first.
FailOnWarnings::FailOnWarnings() : previous_(qInstallMessageHandler(failOnWarning)) {}

FailOnWarnings::~FailOnWarnings() {
    qInstallMessageHandler(previous_);
}

// Members are made in the order of their declaration: the handler already listens while the engine
// loads, and still does when window and engine are destroyed.
QmlScene::QmlScene(const QByteArray& source, const QVariantMap& properties)
    : window_(load(engine_, source, properties)), driver_(*window_) {}

} // namespace korvane::testing
