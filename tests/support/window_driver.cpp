/*
 * Sends mouse, key and wheel events to a QQuickWindow and finds its items by their accessible
 * names. A search walks the visible items from the content item down, while the mouse aims at the
 * place of an item's middle in the scene, not at the item as such. settle() holds the steps
 * together: it runs before the mouse aims and after clicks, keys and wheel turns, so that
 * bindings, layout and deletions have taken effect by the next step. What does not come about in
 * time ends in a std::runtime_error that names the item.
 */
#include "support/window_driver.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

namespace korvane::testing {
namespace {

// The attached Accessible object is a direct child of its item and is told by its class name. An
// item that has none, or that is ignored, gets an empty name, which keeps it out of every search.
QString nameOf(QQuickItem* item) {
    const auto attached = item->findChildren<QObject*>(Qt::FindDirectChildrenOnly);
    const auto accessible = std::ranges::find_if(
        attached, [](const QObject* child) { return child->inherits("QQuickAccessibleAttached"); });
    if (accessible == attached.end() || (*accessible)->property("ignored").toBool()) {
        return {};
    }
    // While a screen reader listens, Qt puts a control's own text into the attached name, and answers with
    // the name given.
    if (QAccessible::isActive()) {
        if (const QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(item)) {
            return heard->text(QAccessible::Name);
        }
    }
    return (*accessible)->property("name").toString();
}

// Parents come before their children, and an invisible item takes all that is within it out of the
// search.
void collectNamed(QQuickItem* item, QList<QQuickItem*>& found) {
    if (!item->isVisible()) {
        return;
    }
    if (!nameOf(item).isEmpty()) {
        found.append(item);
    }
    QList<QQuickItem*> children = item->childItems();
    // The order decides which of several items with one name find() returns. An overlay goes
    // before its siblings, and within it the last child goes first, so a button in a sheet wins
    // over its namesake behind the sheet. stable_partition leaves the other siblings in their
    // order.
    if (item->inherits("QQuickOverlay")) {
        std::ranges::reverse(children);
    } else {
        std::ranges::stable_partition(children,
                                      [](QQuickItem* child) { return child->inherits("QQuickOverlay"); });
    }
    for (QQuickItem* child : children) {
        collectNamed(child, found);
    }
}

/// The innermost view that cuts the item's middle out of sight, or null.
const QQuickItem* hidingView(const QQuickItem& item) {
    const QPointF middle = item.mapToScene(item.boundingRect().center());
    for (const QQuickItem* view = item.parentItem(); view != nullptr; view = view->parentItem()) {
        // The item without a parent is the root of the scene, so it stands for the edge of the
        // window even if it does not clip.
        if ((view->clip() || view->parentItem() == nullptr) &&
            !view->mapRectToScene(view->boundingRect()).contains(middle)) {
            return view;
        }
    }
    return nullptr;
}

QList<QQuickItem*> namedItems(const QQuickWindow& window) {
    QList<QQuickItem*> found;
    collectNamed(window.contentItem(), found);
    return found;
}

} // namespace

// Only a pointer is kept, so the window must outlive the driver.
WindowDriver::WindowDriver(QQuickWindow& window) : window_(&window) {
    window.show();
    window.requestActivate();
    if (!waitUntil([&] { return window.isExposed() && window.isActive(); })) {
        throw std::runtime_error("The window did not become active");
    }
    settle();
}

QList<QQuickItem*> WindowDriver::findAll(const QString& name) const {
    QList<QQuickItem*> items = namedItems(*window_);
    items.removeIf([&](QQuickItem* item) { return nameOf(item) != name; });
    return items;
}

QStringList WindowDriver::names() const {
    QStringList names;
    std::ranges::transform(namedItems(*window_), std::back_inserter(names), nameOf);
    return names;
}

// Settling first keeps it from returning an item that the last step has already doomed. Of several
// with the name, the first in search order is returned.
QQuickItem& WindowDriver::find(const QString& name) const {
    settle();
    if (!waitUntil([&] { return shows(name); })) {
        throw std::runtime_error(
            QString("Nothing is named \"%1\" among:\n%2").arg(name, names().join('\n')).toStdString());
    }
    return *findAll(name).first();
}

QQuickItem& WindowDriver::whenEnabled(QQuickItem& item) const {
    // The name is read before the wait, because the item may be destroyed during it and the
    // message still needs the name. The pointer below turns null in that case, which ends the wait
    // early.
    const std::string name = nameOf(&item).toStdString();
    const QPointer<QQuickItem> alive(&item);
    if (!waitUntil([&] { return !alive || !alive->isVisible() || alive->isEnabled(); }) || !alive ||
        !alive->isVisible()) {
        throw std::runtime_error('"' + name + "\" goes or stays disabled");
    }
    return item;
}

void WindowDriver::click(QQuickItem& item, Qt::MouseButton button) const {
    // This also settles the layout, so the check and the click below use the item's final place.
    hover(item);
    if (hidingView(item) != nullptr) {
        throw std::runtime_error('"' + nameOf(&item).toStdString() + "\" is out of sight");
    }
    QTest::mouseClick(window_, button, {}, centreOf(item));
    settle();
}

void WindowDriver::hover(QQuickItem& item) const {
    settle();
    QTest::mouseMove(window_, centreOf(item));
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(window_, key, modifiers);
    settle();
}

void WindowDriver::wheel(const QQuickItem& item, QPoint angle, QPoint pixels, Qt::KeyboardModifiers modifiers,
                         ulong time) const {
    settle();
    const QPoint place = centreOf(item);
    const auto send = [&](QPoint angleDelta, QPoint pixelDelta, Qt::ScrollPhase phase) {
        QWheelEvent event(place, window_->mapToGlobal(place), pixelDelta, angleDelta, {}, modifiers, phase,
                          false);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(window_, &event);
    };
    // A notched wheel is a single event without a phase, while a touchpad sends a beginning, an
    // update and an end. Pixels without an angle serve as the angle too: pixels of {0, -30} arrive
    // as -30 in both.
    if (pixels.isNull()) {
        send(angle, {}, Qt::NoScrollPhase);
    } else {
        send({}, {}, Qt::ScrollBegin);
        send(angle.isNull() ? pixels : angle, pixels, Qt::ScrollUpdate);
        send({}, {}, Qt::ScrollEnd);
    }
    settle();
}

void WindowDriver::type(std::string_view ascii) const {
    for (const char character : ascii) {
        QTest::keyClick(window_, character);
    }
    settle();
}

QQuickItem& WindowDriver::scrollTo(const QString& name) const {
    for (int notches = 0; notches < 100; ++notches) {
        // The item is looked up anew after each notch, as scrolling may have replaced it. With
        // nested views, the innermost that hides it is turned first.
        QQuickItem& item = find(name);
        const QQuickItem* view = hidingView(item);
        if (view == nullptr) {
            return item;
        }
        // For a view whose middle is at y 300, an item at 50 turns the wheel by 120, which goes
        // up, and one at 900 by -120.
        const bool above = item.mapToScene(item.boundingRect().center()).y() <
                           view->mapRectToScene(view->boundingRect()).center().y();
        wheel(*view, {0, above ? 120 : -120});
    }
    throw std::runtime_error("The wheel does not bring \"" + name.toStdString() + "\" into sight");
}

void WindowDriver::tabTo(const QString& name) const {
    // Nothing is pressed when the item has the focus already.
    for (int presses = 0; focusedName() != name; ++presses) {
        if (presses == 200) {
            throw std::runtime_error("Tab does not reach \"" + name.toStdString() + '"');
        }
        press(Qt::Key_Tab);
    }
}

QStringList WindowDriver::tabLap(bool backwards) const {
    const QQuickItem* start = window_->activeFocusItem();
    const QString startName = focusedName();
    QStringList names;
    for (int presses = 0; presses < 400; ++presses) {
        press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // Items are compared, not names, since two items may share a name. The start itself is
        // left out: from a, with b and c to follow, the lap is b, c.
        if (window_->activeFocusItem() == start) {
            return names;
        }
        names.append(focusedName());
    }
    throw std::runtime_error("Tab does not come back to \"" + startName.toStdString() + '"');
}

QString WindowDriver::focusedName() const {
    QQuickItem* item = window_->activeFocusItem();
    return item != nullptr ? nameOf(item) : QString();
}

void WindowDriver::settle() const {
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending, so they are sent here. Otherwise removed
    // items could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window_->isVisible()) {
        // The one public way to have a window lay itself out now.
        std::ignore = window_->grabWindow();
        // And what the layout left for later, and what that left for later in its turn, such as a move of the
        // keys that must wait until the focus has changed.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

QPoint WindowDriver::centreOf(const QQuickItem& item) const {
    return item.mapToScene(item.boundingRect().center()).toPoint();
}

// Takes the whole rectangle where a click asks only for the middle: an item with its lower third
// cut off can be clicked, but is not in sight here.
bool WindowDriver::isInSight(const QQuickItem& item) {
    const QRectF place = item.mapRectToScene(item.boundingRect());
    for (const QQuickItem* view = item.parentItem(); view != nullptr; view = view->parentItem()) {
        if ((view->clip() || view->parentItem() == nullptr) &&
            !view->mapRectToScene(view->boundingRect()).contains(place)) {
            return false;
        }
    }
    return true;
}

} // namespace korvane::testing
