#pragma once

#include "platform/prints/grid.h"

#include <cstdint>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

namespace korvane::platform::prints {

/// An affine map from the points of one picture to those of another, as a crop, a shift or a tilt makes it.
struct Warp {
    /// With both pictures spanning -1 to 1, the point (u, v) moves by `terms[0] + terms[1] u + terms[2] v`
    /// across, and by the same of the other three terms down.
    std::array<float, 6> terms{};

    /// What `other` has at the place to which the point (x, y) of a grid of its size moves, if it
    /// reaches there.
    template <int side, typename T>
    [[nodiscard]] std::optional<float> sample(const Grid<side, T>& other, int x, int y) const {
        const auto [across, down] = placeOf<side>(x, y);
        return other.interpolated(across, down);
    }

    /// `sample` for the points `first`, `first + stride` and so on of row `y`, to the last bit: not a number
    /// for those that do not reach. Only the reading of the corners goes a point at a time.
    template <int side>
    void sampleRow(const Grid<side>& other, int y, int first, int stride, std::span<float> values) const {
        constexpr float outside = std::numeric_limits<float>::quiet_NaN(); // And so is all mixed with it.
        const std::size_t count = values.size();
        // Left unset: only the first `count` of each are written and read.
        std::array<float, side> across; // NOLINT(cppcoreguidelines-pro-type-member-init)
        std::array<float, side> down;   // NOLINT(cppcoreguidelines-pro-type-member-init)
        for (std::size_t i = 0; i < count; ++i) {
            std::tie(across[i], down[i]) = placeOf<side>(first + static_cast<int>(i) * stride, y);
        }
        std::array<std::array<float, side>, 4> corners; // NOLINT(cppcoreguidelines-pro-type-member-init)
        for (std::size_t i = 0; i < count; ++i) {
            const bool inside = across[i] >= 0 && across[i] < side - 1 && down[i] >= 0 && down[i] < side - 1;
            const int point = inside ? static_cast<int>(down[i]) * side + static_cast<int>(across[i]) : 0;
            corners[0][i] = inside ? other.values[point] : outside;
            corners[1][i] = inside ? other.values[point + 1] : outside;
            corners[2][i] = inside ? other.values[point + side] : outside;
            corners[3][i] = inside ? other.values[point + side + 1] : outside;
        }
        const auto mix = [](float from, float to, float share) { return from + (to - from) * share; };
        for (std::size_t i = 0; i < count; ++i) {
            const float shareAcross = across[i] - static_cast<float>(static_cast<int>(across[i]));
            const float shareDown = down[i] - static_cast<float>(static_cast<int>(down[i]));
            values[i] = mix(mix(corners[0][i], corners[1][i], shareAcross),
                            mix(corners[2][i], corners[3][i], shareAcross), shareDown);
        }
    }

private:
    template <int side>
    [[nodiscard]] std::pair<float, float> placeOf(int x, int y) const {
        constexpr float centre = (side - 1) / 2.0F;
        constexpr float half = side / 2.0F;
        const float u = static_cast<float>(x) - centre;
        const float v = static_cast<float>(y) - centre;
        return {centre + u + terms[0] * half + terms[1] * u + terms[2] * v,
                centre + v + terms[3] * half + terms[4] * u + terms[5] * v};
    }
};

/// A picture's forms at two sizes, freed of brightness and contrast: enough to lay it over another.
class Relief {
public:
    explicit Relief(const Luma& luma);

    /// The small change of frame that best lays this over `other`. None when there is no likeness to follow.
    [[nodiscard]] std::optional<Warp> alignedWith(const Relief& other) const;

private:
    /// Every how many points of a row the fit follows.
    static constexpr int roughStride = 1;
    static constexpr int fineStride = 2;

    Grid<lumaSide / 4, std::int8_t> rough_;
    Grid<lumaSide / 2, std::int8_t> fine_;
    /// What the fits need of each grid, which is the same for every comparison.
    std::array<std::array<float, 6>, 6> roughCurvature_;
    std::array<std::array<float, 6>, 6> fineCurvature_;
};

} // namespace korvane::platform::prints
