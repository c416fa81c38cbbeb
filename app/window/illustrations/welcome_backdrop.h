#pragma once

#include <QQuickPaintedItem>

namespace korvane::window {

/// Faint hexagons in two corners. They move with the item's size and keep their own.
class WelcomeBackdrop : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    void paint(QPainter* painter) override;
};

} // namespace korvane::window
