#include "style/symbols/symbol.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace korvane::style {
namespace {

using namespace Qt::StringLiterals;

constexpr qreal iconGrid = 16;

QString resourceOf(const QString& name) {
    return u":/symbols/%1.svg"_s.arg(name);
}

/// The icons come in one weight, so a heavier one is made by outlining them; `outline` is in grid units.
void drawIcon(QPainter& painter, const QString& name, const QRectF& box, qreal outline) {
    QFile file(resourceOf(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("There is no symbol named %s", qUtf8Printable(name));
        return;
    }
    QByteArray svg = file.readAll();
    if (outline > 0) {
        svg.replace("<svg ", R"(<svg stroke="black" stroke-linejoin="round" stroke-width=")" +
                                 QByteArray::number(outline) + R"(" )");
    }
    QSvgRenderer renderer(svg);
    renderer.setViewBox(QRectF(-outline / 2, -outline / 2, iconGrid + outline, iconGrid + outline));
    renderer.render(&painter, box);
}

} // namespace

Symbol::Symbol(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &Symbol::changed, this, &Symbol::refresh);
    refresh();
}

qreal Symbol::side() const {
    // Beside text a symbol looks right when it is a little taller than the font's size.
    return std::round(size_ * 1.1);
}

void Symbol::refresh() {
    setImplicitSize(side(), side());
    update();
}

void Symbol::paint(QPainter* painter) {
    if (name_.isEmpty()) {
        return;
    }
    const QRectF box(std::floor((width() - side()) / 2), std::floor((height() - side()) / 2), side(), side());
    // An outline would close what is cut out of a filled symbol.
    const qreal outline = name_.endsWith(u".fill") ? 0 : std::max(0, weight_ - QFont::Light) / 750.0;
    drawIcon(*painter, name_, box, outline);

    if (const QString badge = name_ + u"-badge"_s; QFile::exists(resourceOf(badge))) {
        const QRectF corner = box.adjusted(side() * 0.44, side() * 0.44, 0, 0);
        const qreal gap = side() * 0.07;
        painter->setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        painter->drawEllipse(corner.adjusted(-gap, -gap, gap, gap));
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawIcon(*painter, badge, corner, outline + 0.8);
    }

    painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter->fillRect(boundingRect(), color_);
}

} // namespace korvane::style
