#pragma once

#include <QQuickPaintedItem>

namespace korvane::window {

/// Two dashed arcs from the left edge to the right, one bowing up and one down.
class FlowArcs : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    void paint(QPainter* painter) override;
};

} // namespace korvane::window
