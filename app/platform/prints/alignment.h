#pragma once

#include "platform/prints/grid.h"

#include <cstdint>
#include <optional>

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
        constexpr float centre = (side - 1) / 2.0F;
        constexpr float half = side / 2.0F;
        const float u = static_cast<float>(x) - centre;
        const float v = static_cast<float>(y) - centre;
        return other.interpolated(centre + u + terms[0] * half + terms[1] * u + terms[2] * v,
                                  centre + v + terms[3] * half + terms[4] * u + terms[5] * v);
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
