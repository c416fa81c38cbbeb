#pragma once

#include "style/brand.h"
#include "style/text/text_style.h"

#include <QFont>
#include <QQuickPaintedItem>

namespace korvane::style {

/// One of the symbols of Symbols.cmake, drawn from its outline at the screen's own resolution.
class Symbol : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    /// The size and the weight of the text that the symbol should go with.
    Q_PROPERTY(qreal size MEMBER size_ NOTIFY changed)
    Q_PROPERTY(int weight MEMBER weight_ NOTIFY changed)

public:
    explicit Symbol(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    [[nodiscard]] qreal side() const;
    void refresh();

    QString name_;
    QColor color_ = Brand::ink;
    qreal size_ = TextStyle::body;
    int weight_ = QFont::Normal;
};

} // namespace korvane::style
