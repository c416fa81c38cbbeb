#include "platform/prints/page.h"

namespace korvane::platform::prints {

std::unique_ptr<const Page> Page::of(const QImage& image) {
    constexpr int doubled = 2 * side;
    const QImage square = image.scaled(doubled, doubled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const auto* pixels = reinterpret_cast<const QRgb*>(square.constBits());
    const auto luma = Grid<doubled>::of([&](int x, int y) { return lumaOf(pixels[y * doubled + x]); });
    const auto tones =
        Grid<side, std::uint8_t>::of([grid = halved(blurred(luma))](int x, int y) { return grid(x, y); });

    // The tone that most of the picture has, give or take a step.
    std::array<int, 256> counts{};
    for (const std::uint8_t tone : tones.values) {
        ++counts[tone];
    }
    const auto near = [&](std::size_t tone) { return counts[tone - 1] + counts[tone] + counts[tone + 1]; };
    std::size_t background = 1;
    for (std::size_t tone = 2; tone + 1 < counts.size(); ++tone) {
        background = near(tone) > near(background) ? tone : background;
    }
    constexpr double mostly = 0.6;
    if (near(background) < mostly * side * side) {
        return nullptr;
    }
    return std::unique_ptr<const Page>(new Page(tones, static_cast<int>(background)));
}

float Page::distanceTo(const Page& other) const {
    // At this size resizing and recompression change a point by less than this, and a word that differs
    // changes a few points by far more.
    constexpr int tolerance = 12;
    constexpr float limit = 16;
    const int lift = other.background_ - background_;
    int excess = 0;
    for (std::size_t point = 0; point < tones_.values.size(); ++point) {
        excess += std::max(std::abs(tones_.values[point] + lift - other.tones_.values[point]) - tolerance, 0);
    }
    return static_cast<float>(excess) / limit;
}

} // namespace korvane::platform::prints
