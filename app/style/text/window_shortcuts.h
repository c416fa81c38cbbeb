#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace korvane::style {

/// Qt 6.4's TextEdit claims every key while it has the focus, so that no shortcut of the window works, not
/// even Escape or a menu's. Main thread only.
class WindowShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// From now on the read-only text keeps only Copy, and leaves every other shortcut to the window.
    Q_INVOKABLE void leaveToWindow(QQuickItem* text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace korvane::style
