#pragma once

#include <QColor>
#include <QPolygonF>
#include <QQuickPaintedItem>

namespace korvane::window {

/// A hexagon that stands on a corner. `radius` reaches from the centre to a corner.
[[nodiscard]] QPolygonF hexPath(QPointF centre, qreal radius);

/// The largest such hexagon that fits the item with its outline.
class WelcomeHexagon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill MEMBER fill_ NOTIFY changed)
    Q_PROPERTY(QColor stroke MEMBER stroke_ NOTIFY changed)

public:
    explicit WelcomeHexagon(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor fill_;
    QColor stroke_;
};

} // namespace korvane::window
