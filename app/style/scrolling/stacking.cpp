/*
 * Restacks sibling items by moving each accepted one directly after the accepted one before it.
 */
#include "style/scrolling/stacking.h"

#include <QQuickItem>

namespace korvane::style {

void Stacking::putInOrder(const QVariantList& items) {
    const QQuickItem* previous = nullptr;
    for (const QVariant& value : items) {
        auto* item = qobject_cast<QQuickItem*>(value.value<QObject*>());
        if (item == nullptr || (previous != nullptr && item->parentItem() != previous->parentItem())) {
            continue;
        }
        if (previous != nullptr) {
            item->stackAfter(previous);
        }
        // Skipped entries never become the anchor, so stackAfter is given a sibling.
        previous = item;
    }
}

} // namespace korvane::style
