/*
 * Scales an image to the item's device pixels and paints it with rounded corners and an outline
 * one logical pixel wide. A change to any of the properties repaints it.
 */
#include "previews/picture.h"

#include <QPainter>
#include <QQuickWindow>

namespace korvane::previews {

Picture::Picture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &Picture::changed, this, [this] { update(); });
}

void Picture::paint(QPainter* painter) {
    const auto image = image_.value<QImage>();
    if (image.isNull()) {
        return;
    }
    const qreal density = window()->effectiveDevicePixelRatio();
    const QSize room = (size() * density).toSize();
    QImage shown = image;
    if (fills_) {
        // The largest part of the image with the item's proportions, taken from its middle: for a
        // square item, 200 x 200 out of 400 x 200. At least one pixel is kept each way.
        QRect crop({}, room.scaled(image.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
        crop.moveCenter(image.rect().center());
        shown = image.copy(crop);
    }
    // Unless it fills the item, a 100 x 50 image at density 2 gets at most 200 x 100 device
    // pixels.
    const QSize pixels =
        fills_ ? room : image.size().scaled(room.boundedTo(image.size() * density), Qt::KeepAspectRatio);
    shown = shown.scaled(pixels.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // As a brush, because the edge of a clip is not antialiased.
    painter->scale(1 / density, 1 / density);
    painter->translate(QPoint((room.width() - shown.width()) / 2, (room.height() - shown.height()) / 2));
    painter->setPen(Qt::NoPen);
    painter->setBrush(shown);
    painter->drawRoundedRect(shown.rect(), radius_ * density, radius_ * density);

    painter->setPen(QPen(outline_, density));
    painter->setBrush(Qt::NoBrush);
    // Half the pen's width, which keeps the whole outline within the picture's edge.
    const qreal inset = density / 2;
    const qreal radius = radius_ * density - inset;
    painter->drawRoundedRect(QRectF(shown.rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

} // namespace korvane::previews
