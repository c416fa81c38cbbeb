/*
 * Paints a fixed table of translucent hexagons, the larger ones with a second outline inside.
 * Centres are scaled by the item's size at each paint while radii are not, so resizing moves the
 * shapes without growing them. The outlines come from hexPath().
 */
#include "window/illustrations/welcome_backdrop.h"

#include "style/brand.h"
#include "window/illustrations/welcome_hexagon.h"

#include <QPainter>

#include <array>

namespace korvane::window {
namespace {

using style::Brand;

// The radius is in the item's own units, unlike `place`. The opacities run from 0 to 1 and replace
// the colour's alpha.
struct Hexagon {
    QPointF place; ///< In fractions of the width and the height.
    qreal radius;
    QColor color;
    float fillOpacity;
    float strokeOpacity;
};

// Painted in this order, so a later hexagon lies over an earlier one where they overlap.
constexpr auto hexagons = std::to_array<Hexagon>({
    {{0.88, 0.12}, 36, Brand::salmon, 0.045F, 0.15F},
    {{0.94, 0.18}, 56, Brand::violet, 0.05F, 0.20F},
    {{0.99, 0.13}, 30, Brand::lime, 0.07F, 0.19F},
    {{0.84, 0.23}, 29, Brand::mint, 0.07F, 0.19F},
    {{0.91, 0.29}, 45, Brand::teal, 0.055F, 0.18F},
    {{0.98, 0.36}, 39, Brand::salmon, 0.055F, 0.17F},
    {{0.88, 0.40}, 51, Brand::lime, 0.04F, 0.15F},
    {{0.05, 0.78}, 29, Brand::violet, 0.05F, 0.17F},
    {{0.11, 0.88}, 51, Brand::mint, 0.05F, 0.16F},
    {{0.20, 0.91}, 34, Brand::salmon, 0.055F, 0.17F},
    {{0.03, 0.94}, 36, Brand::lime, 0.06F, 0.17F},
    {{0.16, 0.98}, 27, Brand::teal, 0.06F, 0.18F},
});

// The limit itself still counts as plain: a radius of 36 gets one outline, 39 gets two.
constexpr qreal largestPlainRadius = 38;

// Takes the colour by value, so the table's entry stays as it is.
QColor withOpacity(QColor color, float opacity) {
    color.setAlphaF(opacity);
    return color;
}

} // namespace

void WelcomeBackdrop::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    for (const auto& [place, radius, color, fillOpacity, strokeOpacity] : hexagons) {
        const QPointF centre(place.x() * width(), place.y() * height());
        painter->setBrush(withOpacity(color, fillOpacity));
        painter->setPen(QPen(withOpacity(color, strokeOpacity), 1));
        painter->drawPolygon(hexPath(centre, radius));
        if (radius > largestPlainRadius) {
            // Without this the inner hexagon would be filled as well, with the brush left from the
            // outer one. For a radius of 56 and a stroke opacity of 0.20 the inner outline has a
            // radius of about 32.5 and an opacity of 0.084.
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(withOpacity(color, 0.42F * strokeOpacity), 0.8));
            painter->drawPolygon(hexPath(centre, 0.58 * radius));
        }
    }
}

} // namespace korvane::window
