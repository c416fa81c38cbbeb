#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace korvane::style {

/// Qt 6.4's TextEdit claims every key while it has the focus, so that no shortcut of the window works, not
/// even Escape or a menu's; and a shortcut of the whole application works even over a modal sheet or alert.
/// Main thread only.
class WindowShortcuts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// From now on the read-only text keeps only Copy, and leaves every other shortcut to the window.
    Q_INVOKABLE void leaveToWindow(QQuickItem* text);
    /// Whether a modal sheet or alert is open in any window, while which the window's own shortcuts do
    /// nothing and its keys are the sheet's.
    Q_INVOKABLE static bool heldBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace korvane::style
