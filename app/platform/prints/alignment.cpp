#include "platform/prints/alignment.h"

namespace korvane::platform::prints {
namespace {

using Terms = decltype(Warp::terms);
using Matrix = std::array<Terms, 6>;

template <int side>
using ReliefGrid = Grid<side, std::int8_t>;

/// How far each point stands out from its surroundings, measured against how much its neighbours do.
template <int side>
ReliefGrid<side> reliefOf(const Grid<side>& luma) {
    constexpr float noise = 1;
    constexpr float steps = 40;
    const auto forms = blurred(luma);
    const auto surroundings = blurred(forms, 4);
    const auto height = Grid<side>::of([&](int x, int y) { return forms(x, y) - surroundings(x, y); });
    const auto energy = blurred(Grid<side>::of([&](int x, int y) { return height(x, y) * height(x, y); }), 4);
    return ReliefGrid<side>::of(
        [&](int x, int y) { return steps * height(x, y) / std::sqrt(energy(x, y) + noise * noise); });
}

/// Where to start: from further than a point away, a fit slides into the wrong stripe of a pattern.
template <int side>
Warp bestWholeShift(const ReliefGrid<side>& grid, const ReliefGrid<side>& other) {
    constexpr int reach = 2;
    Warp best;
    int leastCost = std::numeric_limits<int>::max();
    for (int down = -reach; down <= reach; ++down) {
        for (int across = -reach; across <= reach; ++across) {
            int cost = 0;
            for (int y = reach; y < side - reach; ++y) {
                for (int x = reach; x < side - reach; ++x) {
                    cost +=
                        std::abs(grid.values[y * side + x] - other.values[(y + down) * side + x + across]);
                }
            }
            // Of two shifts that fit about as well, the smaller is the likelier.
            cost *= 40 + across * across + down * down;
            if (cost < leastCost) {
                leastCost = cost;
                best.terms = {2.0F * static_cast<float>(across) / side, 0, 0,
                              2.0F * static_cast<float>(down) / side};
            }
        }
    }
    return best;
}

/// Gauss-Jordan elimination, which for a positive definite matrix needs no pivoting.
Terms solve(Matrix matrix, Terms values) {
    for (std::size_t pivot = 0; pivot < values.size(); ++pivot) {
        for (std::size_t row = 0; row < values.size(); ++row) {
            const float factor = row == pivot ? 0 : matrix[row][pivot] / matrix[pivot][pivot];
            for (std::size_t column = 0; column < values.size(); ++column) {
                matrix[row][column] -= factor * matrix[pivot][column];
            }
            values[row] -= factor * values[pivot];
        }
    }
    for (std::size_t row = 0; row < values.size(); ++row) {
        values[row] /= matrix[row][row];
    }
    return values;
}

/// The grid in numbers, which a fit reads many times over, and quicker than bytes.
template <int side>
Grid<side> numbersOf(const ReliefGrid<side>& grid) {
    Grid<side> numbers;
    std::ranges::copy(grid.values, numbers.values.begin());
    return numbers;
}

/// Lucas-Kanade alignment of one grid with another.
template <int side>
class Fit {
public:
    /// How fast the misfit grows with each pair of terms of the warp, which is all that the fit needs to know
    /// of the grid beforehand.
    static Matrix curvatureOf(const ReliefGrid<side>& grid, int stride) {
        Matrix curvature{};
        forEachPoint(grid, stride, [&](const Terms& slopes) {
            for (std::size_t row = 0; row < slopes.size(); ++row) {
                for (std::size_t column = 0; column < slopes.size(); ++column) {
                    curvature[row][column] += slopes[row] * slopes[column];
                }
            }
        });
        // A bare horizon says nothing about a shift along it. Damping leaves such terms alone.
        const float damping = 1 + (curvature[0][0] + curvature[3][3]) / 100;
        for (std::size_t term = 0; term < curvature.size(); ++term) {
            curvature[term][term] += damping;
        }
        return curvature;
    }

    Fit(const ReliefGrid<side>& grid, int stride, const Matrix& curvature)
        : grid_(grid), stride_(stride), curvature_(curvature) {}

    /// Improves the warp until it settles, and tells how ill the grids fit then: 0 not at all, 1 as
    /// strangers.
    float improve(Warp& warp, const Grid<side>& other, int mostSteps) const {
        constexpr float largestTerm = 0.25F;
        constexpr float faintEnergy = 30; // Where both are smooth, any fit is a good one.
        constexpr float settled = 0.2F / side;
        float misfit = 0;
        for (int step = 0; step < mostSteps; ++step) {
            Terms pull{};
            float errors = 0;
            float energy = faintEnergy * static_cast<float>(pointCount(stride_));
            std::array<float, side> row{};
            for (int y = rim; y < side - rim; ++y) {
                const int start = rim + y % stride_;
                const auto count = static_cast<std::size_t>((side - rim - start + stride_ - 1) / stride_);
                warp.sampleRow(other, y, start, stride_, std::span(row).first(count));
                for (std::size_t i = 0; i < count; ++i) {
                    const float theirs = row[i];
                    if (std::isnan(theirs)) {
                        continue;
                    }
                    const int x = start + static_cast<int>(i) * stride_;
                    const Terms slopes = slopesAt(grid_, x, y);
                    const float mine = grid_(x, y);
                    const float error = mine - theirs;
                    errors += error * error;
                    energy += mine * mine + theirs * theirs;
                    for (std::size_t term = 0; term < pull.size(); ++term) {
                        pull[term] += error * slopes[term];
                    }
                }
            }
            misfit = errors / energy;
            // Far from the fit the slopes understate the way to go.
            const float haste = 1 + misfit;
            const Terms change = solve(curvature_, pull);
            for (std::size_t term = 0; term < change.size(); ++term) {
                warp.terms[term] =
                    std::clamp(warp.terms[term] + haste * change[term], -largestTerm, largestTerm);
            }
            if (std::ranges::all_of(change, [](float term) { return std::abs(term) < settled; })) {
                break;
            }
        }
        return misfit;
    }

private:
    static constexpr int rim = side / 12;

    /// How the value at (x, y) changes with each term of the warp.
    static Terms slopesAt(const ReliefGrid<side>& grid, int x, int y) {
        const float u = static_cast<float>(2 * x + 1) / side - 1;
        const float v = static_cast<float>(2 * y + 1) / side - 1;
        const float across = (grid(x + 1, y) - grid(x - 1, y)) * side / 4;
        const float down = (grid(x, y + 1) - grid(x, y - 1)) * side / 4;
        return {across, across * u, across * v, down, down * u, down * v};
    }

    /// Calls `use(slopes)` for each point that the fit follows.
    static void forEachPoint(const ReliefGrid<side>& grid, int stride, auto use) {
        for (int y = rim; y < side - rim; ++y) {
            for (int x = rim + y % stride; x < side - rim; x += stride) {
                use(slopesAt(grid, x, y));
            }
        }
    }

    static constexpr std::size_t pointCount(int stride) {
        std::size_t count = 0;
        for (int y = rim; y < side - rim; ++y) {
            count += static_cast<std::size_t>((side - rim - (rim + y % stride) + stride - 1) / stride);
        }
        return count;
    }

    const ReliefGrid<side>& grid_;
    int stride_;
    const Matrix& curvature_;
};

} // namespace

Relief::Relief(const Luma& luma)
    : rough_(reliefOf(halved(blurred(halved(blurred(luma)), 2)))),
      fine_(reliefOf(halved(blurred(luma)))),
      roughCurvature_(Fit<lumaSide / 4>::curvatureOf(rough_, roughStride)),
      fineCurvature_(Fit<lumaSide / 2>::curvatureOf(fine_, fineStride)) {}

std::optional<Warp> Relief::alignedWith(const Relief& other) const {
    constexpr float hopelessMisfit = 0.6F;

    Warp warp = bestWholeShift(rough_, other.rough_);
    if (Fit(rough_, roughStride, roughCurvature_).improve(warp, numbersOf(other.rough_), /*mostSteps=*/10) >
        hopelessMisfit) {
        return std::nullopt;
    }
    Fit(fine_, fineStride, fineCurvature_).improve(warp, numbersOf(other.fine_), /*mostSteps=*/5);
    return warp;
}

} // namespace korvane::platform::prints
