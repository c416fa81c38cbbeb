/*
 * Computes the corners of a hexagon and paints one in the middle of an item, repainting when a
 * colour changes.
 */
#include "window/illustrations/welcome_hexagon.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace korvane::window {

QPolygonF hexPath(QPointF centre, qreal radius) {
    QPolygonF corners;
    for (int corner = 0; corner < 6; ++corner) {
        // The corners lie at -30, 30, 90, 150, 210 and 270 degrees. As y grows downwards, 90 is
        // the bottom corner and 270 the top.
        const qreal angle = qDegreesToRadians(60.0 * corner - 30);
        corners << centre + radius * QPointF(std::cos(angle), std::sin(angle));
    }
    return corners;
}

WelcomeHexagon::WelcomeHexagon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &WelcomeHexagon::changed, this, [this] { update(); });
}

void WelcomeHexagon::paint(QPainter* painter) {
    constexpr qreal outline = 1;
    painter->setPen(QPen(stroke_, outline, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(fill_);
    // The pen is centred on the edge, so the radius gives way by its width to keep the stroke
    // inside: a 40 by 60 item gets 19.
    painter->drawPolygon(hexPath(boundingRect().center(), std::min(width(), height()) / 2 - outline));
}

} // namespace korvane::window
