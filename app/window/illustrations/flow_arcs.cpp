/*
 * Strokes both arcs as one path with a faint dashed pen, placing them in proportion to the item's
 * size but for a fixed margin of 12 at each side.
 */
#include "window/illustrations/flow_arcs.h"

#include "style/brand.h"

#include <QPainter>
#include <QPainterPath>

namespace korvane::window {

void FlowArcs::paint(QPainter* painter) {
    QPainterPath arcs;
    // Both control points share one height, and the curve covers three quarters of the way to it.
    // In an item 100 high the upper arc starts at 51, aims for 8 and peaks near 19.
    for (const qreal bow : {0.08 * height(), 0.93 * height()}) {
        arcs.moveTo(12, 0.51 * height());
        arcs.cubicTo({0.21 * width(), bow}, {0.78 * width(), bow}, {width() - 12, 0.51 * height()});
    }
    QPen pen(style::Brand::violet, 1.1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dashes in line widths.
    pen.setDashPattern({2 / pen.widthF(), 6 / pen.widthF()});
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(0.22);
    painter->strokePath(arcs, pen);
}

} // namespace korvane::window
