#pragma once

#include "support/qt_testing.h"
#include "support/window_driver.h"

#include <QQmlEngine>

#include <memory>

namespace korvane::testing {

/// Any warning from Qt or QML fails the running test for as long as this lives.
class FailOnWarnings {
public:
    FailOnWarnings();
    FailOnWarnings(const FailOnWarnings&) = delete;
    FailOnWarnings& operator=(const FailOnWarnings&) = delete;
    ~FailOnWarnings();

private:
    QtMessageHandler previous_;
};

/// A desktop whose animations are switched off, for the engines that first load QML while this lives.
class ReducedMotion {
public:
    ReducedMotion() { config_.write("kdeglobals", "[KDE]\nAnimationDurationFactor=0\n"); }

private:
    TempFolder config_;
    ScopedVariable folder_{"XDG_CONFIG_HOME", config_.path()};
    ScopedVariable desktop_{"XDG_CURRENT_DESKTOP", "KDE"};
};

/// One window made from QML source, in the application's look, that tolerates no warning. Declare it after
/// the objects that it is given, so that it goes first.
class QmlScene {
public:
    /// The root object must be a window; `properties` are its initial ones. Throws when it does not load.
    explicit QmlScene(const QByteArray& source, const QVariantMap& properties = {});

    const WindowDriver* operator->() const { return &driver_; }
    const WindowDriver& operator*() const { return driver_; }

    /// A property of the window.
    [[nodiscard]] QVariant get(const char* name) const { return window_->property(name); }
    void set(const char* name, const QVariant& value) const { window_->setProperty(name, value); }

private:
    FailOnWarnings warnings_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    WindowDriver driver_;
};

} // namespace korvane::testing
