#include "style/text/window_shortcuts.h"

#include <QKeyEvent>
#include <QQuickItem>

namespace korvane::style {

void WindowShortcuts::leaveToWindow(QQuickItem* text) {
    if (text != nullptr) {
        text->installEventFilter(this);
    }
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    event->setAccepted(static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy));
    return true;
}

} // namespace korvane::style
