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
    const auto* key = static_cast<QKeyEvent*>(event);
    event->setAccepted(key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll));
    return true;
}

} // namespace korvane::style
