/*
 * Plays the part of a screen reader and notes in words what one would be told. Qt calls record()
 * for accessibility events, while a signal of the application reports changes of the focus object,
 * and the two are kept in separate lists. The describe functions use no events: they query the
 * accessible objects as they are at the time of the call.
 */
#include "support/screen_reader.h"

// Only here can a test be the platform's listener, which Qt tells of each event.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessibleInterface>
#include <QGuiApplication>

#include <algorithm>
#include <map>

// With a screen reader listening, Qt 6.4 does not free the QML bookkeeping of a few objects, as the journeys
// also find. The leak checker asks for this by its name.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:QQmlData::createQQmlData\n";
}

namespace korvane::testing {
namespace {

QString roleName(QAccessible::Role role) {
    // As AT-SPI names them.
    static const std::map<QAccessible::Role, QString> names{
        {QAccessible::Button, "push button"},
        {QAccessible::CheckBox, "check box"},
        {QAccessible::RadioButton, "radio button"},
        {QAccessible::List, "list"},
        {QAccessible::ListItem, "list item"},
        {QAccessible::Dialog, "dialog"},
        {QAccessible::StaticText, "label"},
        {QAccessible::EditableText, "text"},
        {QAccessible::ComboBox, "combo box"},
        {QAccessible::PopupMenu, "popup menu"},
        {QAccessible::MenuItem, "menu item"},
        {QAccessible::MenuBar, "menu bar"},
        {QAccessible::ScrollBar, "scroll bar"},
        {QAccessible::Pane, "panel"},
        {QAccessible::Heading, "heading"},
        {QAccessible::Link, "link"},
        {QAccessible::Client, "filler"},
        {QAccessible::ToolTip, "tool tip"},
        {QAccessible::Notification, "notification"},
    };
    const auto found = names.find(role);
    // A role that is not in the table still gets a distinct name: QAccessible::Slider, 0x33,
    // becomes "role 51".
    return found != names.end() ? found->second : QString("role %1").arg(int(role));
}

QString spoken(const QAccessibleInterface& object) {
    return roleName(object.role()) + " '" + object.text(QAccessible::Name) + "'";
}

// States follow in the fixed order of the list, whatever order they were set in, so a test can
// compare whole strings, such as "check box 'Hidden files' focused checked".
QString described(const QAccessibleInterface& heard) {
    const QAccessible::State state = heard.state();
    QString text = spoken(heard);
    for (const auto& [holds, name] :
         {std::pair{state.focused, "focused"}, std::pair{state.selected, "selected"},
          std::pair{state.checked, "checked"}, std::pair{state.expanded, "expanded"},
          std::pair{state.collapsed, "collapsed"}}) {
        if (holds) {
            text += QString(" ") + name;
        }
    }
    return text;
}

void describeWithin(QAccessibleInterface& object, std::initializer_list<QAccessible::Role> roles,
                    QStringList& descriptions) {
    for (int index = 0; index < object.childCount(); ++index) {
        QAccessibleInterface& child = *object.child(index);
        // An invisible object is left out with everything inside it, as the walk does not go down
        // into it.
        if (child.state().invisible) {
            continue;
        }
        if (std::ranges::find(roles, child.role()) != roles.end()) {
            descriptions.append(described(child));
        }
        // The walk goes on below objects that matched and those that did not, so the list has a
        // parent before its children. The object that the walk starts from is not listed itself.
        describeWithin(child, roles, descriptions);
    }
}

// Qt's update handler is a plain function without room for an object, so record() finds its
// ScreenReader here. Only one can listen at a time: a second would take over the events of the
// first.
ScreenReader* listener = nullptr;

} // namespace

void ScreenReader::record(QAccessibleEvent* event) {
    QAccessibleInterface* heard = event->accessibleInterface();
    // An event may concern an object that has no accessible interface, and then there is nothing
    // to speak.
    if (listener == nullptr || heard == nullptr) {
        return;
    }
    if (event->type() == QAccessible::Focus) {
        listener->events_.append("focus: " + spoken(*heard));
    } else if (event->type() == QAccessible::ObjectShow && heard->role() == QAccessible::Notification) {
        listener->events_.append("notification: '" + heard->text(QAccessible::Name) + "'");
    } else if (event->type() == QAccessible::StateChanged) {
        // The event tells which states changed, not what they are now, so the new value is read
        // from the object. The cast relies on the type checked above. Closing a combo box may
        // change both flags, yet it adds one entry: "collapsed: combo box 'Size'".
        const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (changed.expanded || changed.collapsed) {
            listener->events_.append((heard->state().expanded ? "expanded: " : "collapsed: ") +
                                     spoken(*heard));
        }
    }
}

ScreenReader::ScreenReader()
    : listening_(QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, [this](QObject* focused) {
          // When nothing has the focus any more, the object is null and has no interface, so no
          // entry is added.
          if (const QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(focused)) {
              focusChanges_.append(spoken(*heard));
          }
      })) {
    // The listener is set before the handler is installed and accessibility is switched on, so
    // that events are recorded from the first one on.
    listener = this;
    QAccessible::installUpdateHandler(&ScreenReader::record);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

// Undone in reverse: Qt stops reporting before the listener is cleared, and the signal is cut off
// because its lambda holds `this`.
ScreenReader::~ScreenReader() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    listener = nullptr;
    QObject::disconnect(listening_);
}

// Hands over the entries and leaves the list empty, so each call returns what was added since the
// one before. A test can drop earlier events by calling it ahead of the step it checks.
QStringList ScreenReader::events() {
    return std::exchange(events_, {});
}

QStringList ScreenReader::focusChanges() {
    return std::exchange(focusChanges_, {});
}

QString ScreenReader::describe(QObject& object) {
    const QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&object);
    return heard != nullptr ? described(*heard) : "nothing";
}

// An object without an accessible interface gives an empty list, just as one with no matching
// descendants does.
QStringList ScreenReader::describeAll(QObject& object, std::initializer_list<QAccessible::Role> roles) {
    QStringList descriptions;
    if (QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&object)) {
        describeWithin(*heard, roles, descriptions);
    }
    return descriptions;
}

} // namespace korvane::testing
