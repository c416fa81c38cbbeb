#include "style/disabled_state.h"

// No public interface reaches this part of an item's state.
#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace korvane::style {
namespace {

class AccessibleControl final : public QAccessibleQuickItem {
public:
    explicit AccessibleControl(QQuickItem* control) : QAccessibleQuickItem(control) {
        QObject::connect(control, &QQuickItem::enabledChanged, control, [control] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(control, changed);
            QAccessible::updateAccessibility(&event);
        });
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        state.disabled = !item()->isEnabled();
        return state;
    }
};

} // namespace

void announceDisabledControls() {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
        return className == u"QQuickControl" ? new AccessibleControl(qobject_cast<QQuickItem*>(object))
                                             : nullptr;
    });
}

} // namespace korvane::style
