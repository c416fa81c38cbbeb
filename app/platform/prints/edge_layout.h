#pragma once

#include "platform/prints/grid.h"

#include <cstdint>

namespace korvane::platform::prints {

/// Which way the edges run in each region of a picture. It is quick to compare and forgives a small movement
/// of the frame, but it cannot tell two pages of text apart.
class EdgeLayout {
public:
    static constexpr int directions = 8;
    static constexpr int cellsAcross = 6;
    static constexpr int length = directions * cellsAcross * cellsAcross;

    explicit EdgeLayout(const Luma& luma);

    /// The cosine distance: 0 for the same layout and about 1 for unrelated ones.
    [[nodiscard]] float distanceTo(const EdgeLayout& other) const;

private:
    std::array<std::int16_t, length> unitVector_{};
};

} // namespace korvane::platform::prints
