#pragma once

#include <QQuickItem>
#include <QQuickWindow>

namespace korvane::testing {

/// Uses a window as a person does. Items go by what a screen reader would call them, and count only while
/// they are visible. A modal sheet hides nothing from a search, but its own items are found first.
class WindowDriver {
public:
    /// Shows the window and makes it the active one.
    explicit WindowDriver(QQuickWindow& window);

    [[nodiscard]] QQuickWindow& window() const { return *window_; }

    /// These three tell what is there now.
    [[nodiscard]] QList<QQuickItem*> findAll(const QString& name) const;
    [[nodiscard]] bool shows(const QString& name) const { return !findAll(name).empty(); }
    [[nodiscard]] QStringList names() const;

    /// Waits for the item, and throws when it never comes.
    QQuickItem& find(const QString& name) const;
    /// Waits until the item takes input, as a button that removes does a moment after it comes into sight.
    QQuickItem& whenEnabled(QQuickItem& item) const;
    QQuickItem& whenEnabled(const QString& name) const { return whenEnabled(find(name)); }

    /// The mouse goes to the middle of the item, so whatever covers the item gets the click. An item whose
    /// middle is scrolled or cut out of sight cannot be clicked, as a person could not, and throws.
    void click(const QString& name) const { click(find(name)); }
    void click(QQuickItem& item, Qt::MouseButton button = Qt::LeftButton) const;
    void hover(QQuickItem& item) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    /// Turns a mouse wheel over the item by `angle` (120 to a notch, negative to go down), or with `pixels`
    /// scrolls a touchpad, at `time` in milliseconds of the event clock.
    void wheel(const QQuickItem& item, QPoint angle, QPoint pixels = {}, Qt::KeyboardModifiers modifiers = {},
               ulong time = 0) const;
    void type(std::string_view ascii) const;
    /// Turns the wheel over the views that scroll the item until its middle is in sight, as a person would
    /// before a click, and throws when it cannot be brought there.
    QQuickItem& scrollTo(const QString& name) const;

    /// Presses Tab until the item has the focus, and throws when it cannot be reached.
    void tabTo(const QString& name) const;
    /// Presses Tab, or Shift+Tab, until the focus is back where it was, and returns the names that had it on
    /// the way there. Throws when it does not come back.
    [[nodiscard]] QStringList tabLap(bool backwards = false) const;
    [[nodiscard]] QString focusedName() const;

    /// Lays out and draws whatever has changed.
    void settle() const;
    [[nodiscard]] QPoint centreOf(const QQuickItem& item) const;
    /// Whether the item lies wholly within the window and within every view that clips it.
    [[nodiscard]] static bool isInSight(const QQuickItem& item);

private:
    QQuickWindow* window_;
};

} // namespace korvane::testing
