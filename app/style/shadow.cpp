/*
 * Paints the shadow on the CPU, pixel by pixel, taking the opacity from the distance to a rounded
 * rectangle's edge.
 */
#include "style/shadow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvane::style {

Shadow::Shadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &Shadow::changed, this, [this] { update(); });
}

void Shadow::paint(QPainter* painter) {
    QImage image(size().toSize(), QImage::Format_ARGB32);
    // An item 100 wide with a blur of 5 gives 50 - 10 = 40, half the shape's width.
    const QSizeF half = size() / 2 - QSizeF(2 * blur_, 2 * blur_);
    const qreal corner = std::min({radius_, half.width(), half.height()});
    const qreal opacity = color_.alpha();

    for (int row = 0; row < image.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        const qreal dy = std::abs(row + 0.5 - height() / 2) - half.height() + corner;
        for (int column = 0; column < image.width(); ++column) {
            const qreal dx = std::abs(column + 0.5 - width() / 2) - half.width() + corner;
            // Negative inside the shape. Only beyond both straight sides, in a corner, does the
            // distance run to the arc.
            const qreal outside = (dx > 0 && dy > 0 ? std::hypot(dx, dy) : std::max(dx, dy)) - corner;
            // Across a straight edge a Gaussian blur is the error function.
            const qreal cover = outside < -2 * blur_ ? 1 : std::erfc(outside / blur_) / 2;
            // On the edge erfc(0) / 2 is 0.5, half the colour's alpha. ARGB32 is not
            // premultiplied, so the colour itself stays unscaled.
            pixels[column] = (color_.rgb() & RGB_MASK) | static_cast<QRgb>(qRound(opacity * cover)) << 24;
        }
    }
    painter->drawImage(0, 0, image);
}

} // namespace korvane::style
