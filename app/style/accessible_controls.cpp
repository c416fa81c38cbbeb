#include "style/accessible_controls.h"

// No public interface reaches this part of an item's state.
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <QMetaProperty>
#include <QQuickWindow>

namespace korvane::style {
namespace {

constexpr const char* expandedProperty = "expanded";

/// Tells assistive technology that a control's state has changed.
class StateRelay final : public QObject {
    Q_OBJECT

public:
    StateRelay(QQuickItem* control, QAccessible::State changed) : QObject(control), changed_(changed) {}

public slots:
    void tell() {
        QAccessibleStateChangeEvent event(parent(), changed_);
        QAccessible::updateAccessibility(&event);
    }

private:
    QAccessible::State changed_;
};

/// Once for each control, though Qt may make more than one interface for it.
void relayStateChanges(QQuickItem* control) {
    if (control->findChild<StateRelay*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    QAccessible::State disabled;
    disabled.disabled = true;
    QObject::connect(control, &QQuickItem::enabledChanged, new StateRelay(control, disabled),
                     &StateRelay::tell);
    const QMetaObject& type = *control->metaObject();
    if (const int index = type.indexOfProperty(expandedProperty); index >= 0) {
        QAccessible::State expansion;
        expansion.expanded = expansion.collapsed = true;
        auto* relay = new StateRelay(control, expansion);
        QObject::connect(control, type.property(index).notifySignal(), relay,
                         relay->metaObject()->method(relay->metaObject()->indexOfSlot("tell()")));
    }
}

/// What assistive technology takes for the item with the keys: the nearest in sight that it knows of.
QQuickItem* keysHolder(const QQuickItem& item) {
    QQuickItem* holder = item.window() != nullptr ? item.window()->activeFocusItem() : nullptr;
    while (holder != nullptr && (!QQuickItemPrivate::get(holder)->isAccessible || !holder->isVisible())) {
        holder = holder->parentItem();
    }
    return holder;
}

class AccessibleControl final : public QAccessibleQuickItem {
public:
    explicit AccessibleControl(QQuickItem* control) : QAccessibleQuickItem(control) {
        relayStateChanges(control);
    }

    /// Qt 6.4 answers with the control's own role, such as a push button for every button.
    [[nodiscard]] QAccessible::Role role() const override {
        const QQuickAccessibleAttached* attached = QQuickAccessibleAttached::attachedProperties(item());
        return attached != nullptr && attached->role() != QAccessible::NoRole ? attached->role()
                                                                              : QAccessibleQuickItem::role();
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        state.disabled = !item()->isEnabled();
        // Qt 6.4 also calls a popup focused while a control in it has the keys.
        state.focused = state.focused && keysHolder(*item()) == item();
        if (const QVariant expanded = item()->property(expandedProperty);
            expanded.typeId() == QMetaType::Bool) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !state.expanded;
        }
        return state;
    }
};

} // namespace

void describeControlsFully() {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
        // The item that stands for a popup would otherwise get Qt's interface for pages.
        return className == u"QQuickControl" || className == u"QQuickPopupItem"
                   ? new AccessibleControl(qobject_cast<QQuickItem*>(object))
                   : nullptr;
    });
}

} // namespace korvane::style

#include "accessible_controls.moc"
