#include "platform/prints/page.h"

#include "platform/prints/grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

namespace korvane::platform::prints {
namespace {

/// Each point the mean of the points that it covers, in part or in whole, of a grid `width` across.
std::vector<float> shrunk(const std::vector<float>& values, int width, int height, int toWidth,
                          int toHeight) {
    // The share of each point of the one side in each point of the other, along one axis.
    const auto shares = [](int from, int to) {
        std::vector<std::vector<std::pair<int, float>>> parts(to);
        const double step = static_cast<double>(from) / to;
        for (int point = 0; point < to; ++point) {
            const double begin = point * step;
            const double end = begin + step;
            for (int source = static_cast<int>(begin); source < from && source < end; ++source) {
                const double covered = std::min<double>(end, source + 1) - std::max<double>(begin, source);
                parts[point].emplace_back(source, static_cast<float>(covered / step));
            }
        }
        return parts;
    };
    const auto across = shares(width, toWidth);
    const auto down = shares(height, toHeight);
    std::vector<float> rows(static_cast<std::size_t>(toWidth) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < toWidth; ++x) {
            float sum = 0;
            for (const auto& [source, share] : across[x]) {
                sum += share * values[y * width + source];
            }
            rows[y * toWidth + x] = sum;
        }
    }
    std::vector<float> result(static_cast<std::size_t>(toWidth) * toHeight);
    for (int y = 0; y < toHeight; ++y) {
        for (const auto& [source, share] : down[y]) {
            for (int x = 0; x < toWidth; ++x) {
                result[y * toWidth + x] += share * rows[source * toWidth + x];
            }
        }
    }
    return result;
}

/// As `blurred` does for a square grid.
std::vector<float> blurred(const std::vector<float>& values, int width, int height) {
    const auto at = [&](int x, int y) {
        return values[std::clamp(y, 0, height - 1) * width + std::clamp(x, 0, width - 1)];
    };
    std::vector<float> result(values.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto column = [&](int across) {
                return at(across, y - 1) + 2 * at(across, y) + at(across, y + 1);
            };
            result[y * width + x] = (column(x - 1) + 2 * column(x) + column(x + 1)) / 16;
        }
    }
    return result;
}

std::uint8_t toneOf(float value) {
    return static_cast<std::uint8_t>(std::floor(std::clamp(value, 0.0F, 255.0F) + 0.5F));
}

std::vector<std::uint8_t> tonesOf(const std::vector<float>& values) {
    std::vector<std::uint8_t> tones(values.size());
    std::ranges::transform(values, tones.begin(), toneOf);
    return tones;
}

/// The tone that at least this share of the points has, give or take a step.
std::optional<int> mainTone(const std::vector<std::uint8_t>& tones, double share) {
    std::array<int, 256> counts{};
    for (const std::uint8_t tone : tones) {
        ++counts[tone];
    }
    const auto near = [&](std::size_t tone) { return counts[tone - 1] + counts[tone] + counts[tone + 1]; };
    std::size_t background = 1;
    for (std::size_t tone = 2; tone + 1 < counts.size(); ++tone) {
        background = near(tone) > near(background) ? tone : background;
    }
    if (near(background) < share * static_cast<double>(tones.size())) {
        return std::nullopt;
    }
    return static_cast<int>(background);
}

} // namespace

std::unique_ptr<const Page> Page::of(const QImage& image) {
    // Most pictures are photographs, whose tones are spread far too widely for a page: a glance tells.
    const QImage glance = image.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> glanced;
    glanced.reserve(std::size_t{32} * 32);
    for (int y = 0; y < glance.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(glance.constScanLine(y));
        std::transform(pixels, pixels + glance.width(), std::back_inserter(glanced),
                       [](QRgb pixel) { return toneOf(lumaOf(pixel)); });
    }
    constexpr double atAGlance = 0.3;
    if (!mainTone(glanced, atAGlance)) {
        return nullptr;
    }

    // As many points as fit, in the picture's proportions, and none finer than its pixels.
    const double scale = std::min(1.0, std::sqrt(static_cast<double>(mostPoints) /
                                                 (static_cast<double>(image.width()) * image.height())));
    const int width = std::max(1, static_cast<int>(image.width() * scale));
    const int height = std::max(1, static_cast<int>(image.height() * scale));
    // Made at twice the size and shrunk after a blur, so that fine stripes leave no moiré.
    const QImage doubled =
        image.scaled(2 * width, 2 * height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    std::vector<float> luma;
    luma.reserve(static_cast<std::size_t>(doubled.width()) * doubled.height());
    for (int y = 0; y < doubled.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(doubled.constScanLine(y));
        for (int x = 0; x < doubled.width(); ++x) {
            luma.push_back(lumaOf(pixels[x]));
        }
    }
    const std::vector<float> fine =
        shrunk(blurred(luma, 2 * width, 2 * height), 2 * width, 2 * height, width, height);
    std::vector<std::uint8_t> tones = tonesOf(fine);
    constexpr double mostly = 0.6;
    const std::optional<int> background = mainTone(tones, mostly);
    if (!background) {
        return nullptr;
    }
    return std::unique_ptr<const Page>(new Page(std::move(tones), width, height, *background));
}

float Page::distanceTo(const Page& other) const {
    // At this size resizing and recompression change a point by less than this, and a word that differs
    // changes a few points by far more.
    constexpr int tolerance = 12;
    constexpr float limit = 16.0F / (128 * 128); // For each point.
    const int lift = other.background_ - background_;
    const auto excessOver = [&](const std::vector<std::uint8_t>& mine,
                                const std::vector<std::uint8_t>& theirs) {
        int excess = 0;
        for (std::size_t point = 0; point < mine.size(); ++point) {
            excess += std::max(std::abs(mine[point] + lift - theirs[point]) - tolerance, 0);
        }
        return static_cast<float>(excess) / (limit * static_cast<float>(mine.size()));
    };
    if (width_ == other.width_ && height_ == other.height_) {
        return excessOver(tones_, other.tones_);
    }
    // At the coarser of the two, so that a smaller copy is not held against its blur.
    const int width = std::min(width_, other.width_);
    const int height = std::min(height_, other.height_);
    const auto toSize = [&](const Page& page) {
        return tonesOf(shrunk(std::vector<float>(page.tones_.begin(), page.tones_.end()), page.width_,
                              page.height_, width, height));
    };
    return excessOver(toSize(*this), toSize(other));
}

} // namespace korvane::platform::prints
