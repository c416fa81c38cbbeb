#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace korvane::style {

/// A blurred rounded rectangle that fades out at the item's edges, so the shape itself lies `2 * blur` inside
/// them. It needs no shader, and so is drawn by the software renderer too.
class Shadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(qreal blur MEMBER blur_ NOTIFY changed)

public:
    explicit Shadow(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor color_;
    qreal radius_ = 0;
    qreal blur_ = 1;
};

} // namespace korvane::style
