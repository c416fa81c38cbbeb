/*
 * Sends shortcuts past a focused text by answering its ShortcutOverride events in its place, and
 * tells whether something modal is open.
 */
#include "style/text/window_shortcuts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QWindow>

#include <algorithm>

namespace korvane::style {

void WindowShortcuts::leaveToWindow(QQuickItem* text) {
    if (text != nullptr) {
        text->installEventFilter(this);
    }
}

bool WindowShortcuts::heldBack() {
    if (QGuiApplication::modalWindow() != nullptr) {
        return true;
    }
    // A sheet is a popup, which Qt's own window shortcuts respect but those of the application do not.
    const auto isOpenSheet = [](const QObject* object) {
        // Matched by class name, since Qt has no public C++ header for QQuickPopup.
        return object->inherits("QQuickPopup") && object->property("modal").toBool() &&
               object->property("visible").toBool();
    };
    return std::ranges::any_of(QGuiApplication::topLevelWindows(), [&](const QWindow* window) {
        return std::ranges::any_of(window->findChildren<QObject*>(), isOpenSheet);
    });
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    // Accepting keeps the key for the text as an ordinary key press; ignoring it lets Qt look for
    // a shortcut.
    event->setAccepted(static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy));
    // Stops the event here, or the text would claim the key after all.
    return true;
}

} // namespace korvane::style
