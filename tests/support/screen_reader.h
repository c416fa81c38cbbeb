#pragma once

#include <QAccessible>
#include <QMetaObject>
#include <QStringList>

#include <initializer_list>

namespace korvane::testing {

/// What assistive technology is told while this lives. Qt tells it of each item that gets the keys, by the
/// role, the name and the states of the item; the offscreen platform has none to tell, so this keeps the same
/// record itself. The journeys hear the real one. While it lives, Qt's controls take it that a screen reader
/// is listening, which is when they set their own roles again. Main thread only.
class ScreenReader {
public:
    ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;
    ~ScreenReader();

    /// Each item that got the keys since the last call, as "list item 'a.txt'".
    [[nodiscard]] QStringList focusChanges();
    /// What Qt sent assistive technology since the last call, as the AT-SPI bridge passes it on: each focus
    /// event, as "focus: list item 'a.txt'", each notification that came into sight, which a screen reader
    /// speaks, as "notification: 'Moved 2 files.'", and each change of a control's expanded state, as
    /// "expanded: push button 'More'" or "collapsed: …".
    [[nodiscard]] QStringList events();

    /// What it hears of the object: its role and name, followed by those of its states among focused,
    /// selected, checked, expanded and collapsed that hold.
    [[nodiscard]] static QString describe(QObject& object);
    /// The same of each item within the object that is in sight and has one of the roles, in the order of the
    /// accessibility tree.
    [[nodiscard]] static QStringList describeAll(QObject& object,
                                                 std::initializer_list<QAccessible::Role> roles);

private:
    static void record(QAccessibleEvent* event);

    QMetaObject::Connection listening_;
    QStringList focusChanges_;
    QStringList events_;
};

} // namespace korvane::testing
