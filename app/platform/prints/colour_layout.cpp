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

} // namespace

ColourLayout::ColourLayout(const QImage& image, const Luma& luma) {
    const QImage cells =
        image.scaled(cellsAcross, cellsAcross, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    using Cells = Grid<cellsAcross>;
    brightness_ = Cells::of([&](int x, int y) { return lumaOf(cells.pixel(x, y)); });
    redness_ = Cells::of(
        [&](int x, int y) { return static_cast<float>(qRed(cells.pixel(x, y))) - brightness_(x, y); });
    blueness_ = Cells::of(
        [&](int x, int y) { return static_cast<float>(qBlue(cells.pixel(x, y))) - brightness_(x, y); });
    saturation_ = rootMeanSquareDifference(redness_, {}) + rootMeanSquareDifference(blueness_, {});

    const float mean = std::reduce(luma.values.begin(), luma.values.end()) / (lumaSide * lumaSide);
    contrast_ = rootMeanSquareDifference(luma, Luma::of([&](int, int) { return mean; }));
}

float ColourLayout::distanceTo(const ColourLayout& other) const {
    const float leeway = 6 + 3 * std::min(contrast_, other.contrast_);
    const float brightness = rootMeanSquareDifference(brightness_, other.brightness_);
    const float hue = rootMeanSquareDifference(redness_, other.redness_) +
                      rootMeanSquareDifference(blueness_, other.blueness_);
    return std::max(brightness / std::min(leeway, 70.0F),
                    hue / std::min(leeway, 16 + 0.4F * std::max(saturation_, other.saturation_)));
}

} // namespace korvane::platform::prints
