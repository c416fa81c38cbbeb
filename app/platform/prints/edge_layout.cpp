#include "platform/prints/edge_layout.h"

#include <numbers>
#include <numeric>

namespace korvane::platform::prints {
namespace {

constexpr int side = lumaSide / 2;
constexpr int directions = EdgeLayout::directions;
constexpr int cellsAcross = EdgeLayout::cellsAcross;
/// The integer that stands for 1. Integers let the compiler use vector instructions for the sum of products.
constexpr float unit = 16384;

/// For each direction, the strength of the edge at each point.
std::array<Grid<side>, directions> edgesByDirection(const Grid<side>& luma) {
    std::array<Grid<side>, directions> edges;
    for (int y = 1; y < side - 1; ++y) {
        for (int x = 1; x < side - 1; ++x) {
            const float across = luma(x + 1, y) - luma(x - 1, y);
            const float down = luma(x, y + 1) - luma(x, y - 1);
            // The root keeps a few hard edges, such as a caption's, from outweighing the rest.
            const float strength = std::sqrt(std::sqrt(across * across + down * down));
            const float direction =
                (std::atan2(down, across) / std::numbers::pi_v<float> + 1) * directions / 2;
            const int lower = static_cast<int>(direction);
            const float upperShare = direction - static_cast<float>(lower);
            edges[lower % directions].values[y * side + x] = strength * (1 - upperShare);
            edges[(lower + 1) % directions].values[y * side + x] = strength * upperShare;
        }
    }
    return edges;
}

/// Cells overlap widely, so that an edge which moves a little changes them a little.
Grid<cellsAcross> pooled(const Grid<side>& edges) {
    static const auto weights = Grid<side>::of([](int point, int cell) {
        constexpr float spread = 0.08F;
        const float offset =
            (static_cast<float>(point) + 0.5F) / side - (static_cast<float>(cell) + 0.5F) / cellsAcross;
        return std::exp(-offset * offset / (2 * spread * spread));
    });
    std::array<std::array<float, side>, cellsAcross> rows{};
    for (int row = 0; row < cellsAcross; ++row) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                rows[row][x] += edges(x, y) * weights(y, row);
            }
        }
    }
    return Grid<cellsAcross>::of([&](int column, int row) {
        float sum = 0;
        for (int x = 0; x < side; ++x) {
            sum += rows[row][x] * weights(x, column);
        }
        return std::sqrt(sum);
    });
}

} // namespace

EdgeLayout::EdgeLayout(const Luma& luma) {
    constexpr int cells = cellsAcross * cellsAcross;
    std::array<Grid<cellsAcross>, directions> layout;
    std::ranges::transform(edgesByDirection(halved(luma)), layout.begin(), pooled);

    // Most photographs share a prevailing direction and a busy lower half. Only what remains without the mean
    // of each direction and of each cell tells them apart.
    std::array<float, cells> cellMeans{};
    for (auto& direction : layout) {
        const float mean = direction.mean();
        for (int cell = 0; cell < cells; ++cell) {
            direction.values[cell] -= mean;
            cellMeans[cell] += direction.values[cell] / directions;
        }
    }
    std::array<float, length> vector{};
    for (int i = 0; i < length; ++i) {
        vector[i] = layout[i / cells].values[i % cells] - cellMeans[i % cells];
    }
    const float norm = std::sqrt(std::inner_product(vector.begin(), vector.end(), vector.begin(), 1e-6F));
    std::ranges::transform(vector, unitVector_.begin(),
                           [&](float value) { return static_cast<std::int16_t>(value / norm * unit); });
}

float EdgeLayout::distanceTo(const EdgeLayout& other) const {
    const int product =
        std::inner_product(unitVector_.begin(), unitVector_.end(), other.unitVector_.begin(), 0);
    return 1 - static_cast<float>(product) / (unit * unit);
}

} // namespace korvane::platform::prints
