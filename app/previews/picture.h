#pragma once

#include <QQuickPaintedItem>

namespace korvane::previews {

/// Draws decoded pixels. Qt Quick's Image wants a URL, and the software renderer can neither round its
/// corners nor shrink it smoothly.
class Picture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// A QImage, for which QML has no type.
    Q_PROPERTY(QVariant image MEMBER image_ NOTIFY changed)
    /// Covers the item and is cropped. Otherwise all of it is shown, at no more than its own size.
    Q_PROPERTY(bool fills MEMBER fills_ NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(QColor outline MEMBER outline_ NOTIFY changed)

public:
    explicit Picture(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QVariant image_;
    bool fills_ = false;
    qreal radius_ = 0;
    QColor outline_;
};

} // namespace korvane::previews
