#pragma once

#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <optional>

namespace korvane::platform::prints {

/// One value for each point of a picture that was squeezed into a square.
template <int side, typename T = float>
struct Grid {
    std::array<T, std::size_t{side} * side> values{};

    /// `valueAt(x, y)` gives each point. For a grid of integers it is rounded and kept within their range.
    [[nodiscard]] static Grid of(auto valueAt) {
        Grid grid;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                float value = valueAt(x, y);
                if constexpr (std::integral<T>) {
                    using Limits = std::numeric_limits<T>;
                    value = std::floor(std::clamp<float>(value, Limits::min(), Limits::max()) + 0.5F);
                }
                grid.values[y * side + x] = static_cast<T>(value);
            }
        }
        return grid;
    }

    [[nodiscard]] float operator()(int x, int y) const { return values[y * side + x]; }

    [[nodiscard]] float mean() const {
        return std::reduce(values.begin(), values.end(), 0.0F) / (side * side);
    }

    /// None outside the grid.
    [[nodiscard]] std::optional<float> interpolated(float x, float y) const {
        if (x < 0 || x >= side - 1 || y < 0 || y >= side - 1) {
            return std::nullopt;
        }
        const int left = static_cast<int>(x);
        const int top = static_cast<int>(y);
        const auto mix = [](float from, float to, float share) { return from + (to - from) * share; };
        const float across = x - static_cast<float>(left);
        return mix(mix((*this)(left, top), (*this)(left + 1, top), across),
                   mix((*this)(left, top + 1), (*this)(left + 1, top + 1), across),
                   y - static_cast<float>(top));
    }
};

/// Each pass adds a variance of half a squared point. Beyond its edges the grid is taken to repeat them.
template <int side>
[[nodiscard]] Grid<side> blurred(Grid<side> grid, int passes = 1) {
    std::array<float, side + 2> row{};
    for (int pass = 0; pass < passes; ++pass) {
        const Grid<side> source = grid;
        for (int y = 0; y < side; ++y) {
            const int above = std::max(y - 1, 0);
            const int below = std::min(y + 1, side - 1);
            for (int x = 0; x < side; ++x) {
                row[x + 1] = source(x, above) + 2 * source(x, y) + source(x, below);
            }
            row.front() = row[1];
            row.back() = row[side];
            for (int x = 0; x < side; ++x) {
                grid.values[y * side + x] = (row[x] + 2 * row[x + 1] + row[x + 2]) / 16;
            }
        }
    }
    return grid;
}

template <int side>
[[nodiscard]] Grid<side / 2> halved(const Grid<side>& grid) {
    return Grid<side / 2>::of([&](int x, int y) {
        return (grid(2 * x, 2 * y) + grid(2 * x + 1, 2 * y) + grid(2 * x, 2 * y + 1) +
                grid(2 * x + 1, 2 * y + 1)) /
               4;
    });
}

inline constexpr int lumaSide = 96;
/// A picture's brightness, from 0 to 255.
using Luma = Grid<lumaSide>;

[[nodiscard]] inline float lumaOf(QRgb pixel) {
    return static_cast<float>(299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
}

} // namespace korvane::platform::prints
