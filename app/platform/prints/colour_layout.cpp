/*
 * Shrinks a picture to nine cells of brightness and colour, and scores two pictures by whichever
 * measure differs most. The constructor does all the work on pixels, so a comparison reads only
 * small grids and three figures. Both rest on one root mean square.
 */
#include "platform/prints/colour_layout.h"

#include <numeric>

namespace korvane::platform::prints {
namespace {

template <int side>
float rootMeanSquareDifference(const Grid<side>& first, const Grid<side>& second) {
    const float squares =
        std::inner_product(first.values.begin(), first.values.end(), second.values.begin(), 0.0F, std::plus(),
                           [](float a, float b) { return (a - b) * (a - b); });
    return std::sqrt(squares / (side * side));
}

template <int side>
float deviation(const Grid<side>& grid) {
    return rootMeanSquareDifference(grid, Grid<side>::of([mean = grid.mean()](int, int) { return mean; }));
}

} // namespace

ColourLayout::ColourLayout(const QImage& image, const Luma& luma) {
    const QImage cells =
        image.scaled(cellsAcross, cellsAcross, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    using Cells = Grid<cellsAcross>;
    // Filled first, because the two grids below subtract it; a grey cell leaves 0 in both.
    brightness_ = Cells::of([&](int x, int y) { return lumaOf(cells.pixel(x, y)); });
    redness_ = Cells::of(
        [&](int x, int y) { return static_cast<float>(qRed(cells.pixel(x, y))) - brightness_(x, y); });
    blueness_ = Cells::of(
        [&](int x, int y) { return static_cast<float>(qBlue(cells.pixel(x, y))) - brightness_(x, y); });
    // Measured against zeros, so an even tint counts too.
    saturation_ = rootMeanSquareDifference(redness_, {}) + rootMeanSquareDifference(blueness_, {});
    contrast_ = deviation(luma);
    shading_ = deviation(brightness_);
}

float ColourLayout::distanceTo(const ColourLayout& other) const {
    const float leeway = 6 + 3 * std::min(contrast_, other.contrast_);
    const float brightness = rootMeanSquareDifference(brightness_, other.brightness_);
    const float hue = rootMeanSquareDifference(redness_, other.redness_) +
                      rootMeanSquareDifference(blueness_, other.blueness_);
    // The 12 keeps two flat pictures from dividing by zero.
    const float shading = std::abs(shading_ - other.shading_) / (std::min(shading_, other.shading_) + 12);
    const float saturation = std::max(saturation_, other.saturation_);
    // If either contrast is 0, leeway is 6 and a brightness gap of 9 scores 1.5; above a contrast
    // of about 16.3, the cap of 55 holds.
    return std::max({brightness / std::min(leeway, 55.0F), hue / std::min(leeway, 16 + 0.4F * saturation),
                     shading / 0.7F});
}

} // namespace korvane::platform::prints
