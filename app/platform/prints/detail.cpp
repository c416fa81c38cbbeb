#include "platform/prints/detail.h"

#include <QPoint>

namespace korvane::platform::prints {
namespace {

constexpr int rim = 4;
constexpr int blockSide = 11;
static_assert((lumaSide - 2 * rim) % blockSide == 0);

using Bytes = Grid<lumaSide, std::uint8_t>;

constexpr int blocks = (lumaSide - 2 * rim) / blockSide * ((lumaSide - 2 * rim) / blockSide);
constexpr float quorum = 3; // So that the noise of one or two blocks decides nothing.
constexpr float margin = 1.001F; // For rounding, when a dissent is told to pass a limit.

/// What the other picture has under each point of this one, once laid over it: not a number where it does
/// not reach. Rows are sampled when first read, since a comparison that is soon decided reads few.
class Samples {
public:
    Samples(const Warp& warp, const Bytes& luma) : warp_(warp) {
        std::ranges::copy(luma.values, luma_.begin());
    }

    /// Samples the rows above `end`, which must be done before they are read. The votes read no further
    /// into the rim than a point.
    void sampleUpTo(int end) {
        for (; sampledRows_ < end; ++sampledRows_) {
            sampleRow(sampledRows_);
        }
    }

    [[nodiscard]] float operator()(int x, int y) const { return rows_[y][x]; }

private:
    static constexpr int first = rim - 1;
    static constexpr int width = lumaSide - 2 * first;

    /// As `Warp::sample` does it, to the last bit, but in steps that the processor takes several points at a
    /// time: only the reading of the corners goes one by one.
    void sampleRow(int y) {
        constexpr float centre = (lumaSide - 1) / 2.0F;
        constexpr float half = lumaSide / 2.0F;
        constexpr float outside = std::numeric_limits<float>::quiet_NaN(); // And so is all mixed with it.
        const auto& terms = warp_.terms;
        const float v = static_cast<float>(y) - centre;
        std::array<float, width> across{};
        std::array<float, width> down{};
        for (int i = 0; i < width; ++i) {
            const float u = static_cast<float>(first + i) - centre;
            across[i] = centre + u + terms[0] * half + terms[1] * u + terms[2] * v;
            down[i] = centre + v + terms[3] * half + terms[4] * u + terms[5] * v;
        }
        std::array<std::array<float, width>, 4> corners{};
        for (int i = 0; i < width; ++i) {
            const bool inside = across[i] >= 0 && across[i] < lumaSide - 1 && down[i] >= 0 && down[i] < lumaSide - 1;
            const int point = inside ? static_cast<int>(down[i]) * lumaSide + static_cast<int>(across[i]) : 0;
            corners[0][i] = inside ? luma_[point] : outside;
            corners[1][i] = inside ? luma_[point + 1] : outside;
            corners[2][i] = inside ? luma_[point + lumaSide] : outside;
            corners[3][i] = inside ? luma_[point + lumaSide + 1] : outside;
        }
        const auto mix = [](float from, float to, float share) { return from + (to - from) * share; };
        for (int i = 0; i < width; ++i) {
            const float shareAcross = across[i] - static_cast<float>(static_cast<int>(across[i]));
            const float shareDown = down[i] - static_cast<float>(static_cast<int>(down[i]));
            rows_[y][first + i] = mix(mix(corners[0][i], corners[1][i], shareAcross),
                                      mix(corners[2][i], corners[3][i], shareAcross), shareDown);
        }
    }

    const Warp& warp_;
    std::array<float, std::size_t{lumaSide} * lumaSide> luma_{};
    int sampledRows_ = first;
    std::array<std::array<float, lumaSide>, lumaSide> rows_;
};

/// One block's say. It weighs nearly 1 however strong the block's detail is, so that someone who moved is
/// outvoted. That of a blank block weighs nothing, so that empty paper is no likeness.
struct Vote {
    float weight = 0;
    float dissent = 0; ///< As much as the weight when the details are unrelated.
};

/// Compares the slopes that the two pictures have over the step from `-step` to `step` around each point.
Vote voteOf(const Bytes& mine, const Samples& theirs, QPoint corner, QPoint step) {
    constexpr float noise = 1.0F * blockSide * blockSide;
    constexpr float faint = 6 * noise;

    float myEnergy = 0;
    float theirEnergy = 0;
    float errors = 0;
    for (int y = corner.y(); y < corner.y() + blockSide; ++y) {
        for (int x = corner.x(); x < corner.x() + blockSide; ++x) {
            const float from = theirs(x - step.x(), y - step.y());
            const float to = theirs(x + step.x(), y + step.y());
            if (!std::isnan(from) && !std::isnan(to)) {
                const float mySlope = mine(x + step.x(), y + step.y()) - mine(x - step.x(), y - step.y());
                const float theirSlope = to - from;
                myEnergy += mySlope * mySlope;
                theirEnergy += theirSlope * theirSlope;
                errors += (mySlope - theirSlope) * (mySlope - theirSlope);
            }
        }
    }
    // Detail that one picture merely lacks, under a caption or in a burnt-out sky, says less than detail that
    // differs.
    const float lack = std::sqrt(myEnergy) - std::sqrt(theirEnergy);
    errors = std::max(errors - 0.6F * lack * lack - noise, 0.0F);
    const float energy = std::max(myEnergy + theirEnergy - noise, 0.0F);
    return {energy / (energy + faint), errors / (energy + faint)};
}

/// The votes of all blocks; none as soon as the dissent that they come to is sure to pass `mostDissent`.
std::optional<Vote> votesOf(const Bytes& mine, Samples& theirs, QPoint step, float mostDissent) {
    Vote total;
    int remaining = blocks;
    for (int top = rim; top < lumaSide - rim; top += blockSide) {
        theirs.sampleUpTo(top + blockSide + step.y());
        for (int left = rim; left < lumaSide - rim; left += blockSide) {
            const Vote vote = voteOf(mine, theirs, {left, top}, step);
            total.weight += vote.weight;
            total.dissent += vote.dissent;
            // The dissent only grows, and each block to come weighs less than 1. One more, and the margin,
            // are for rounding.
            const float mostWeight = std::max(total.weight + static_cast<float>(--remaining + 1), quorum);
            if (total.dissent > margin * mostDissent * mostWeight) {
                return std::nullopt;
            }
        }
    }
    return total;
}

/// Whether they differ by rounding only. Thousands of copies of one picture are millions of such pairs.
bool areTwins(const Bytes& first, const Bytes& second) {
    for (int y = 0; y < lumaSide; ++y) {
        std::uint8_t widestGap = 0;
        for (int i = y * lumaSide; i < (y + 1) * lumaSide; ++i) {
            const std::uint8_t a = first.values[i];
            const std::uint8_t b = second.values[i];
            widestGap = std::max<std::uint8_t>(widestGap, std::max(a, b) - std::min(a, b));
        }
        if (widestGap > 2) {
            return false;
        }
    }
    return true;
}

} // namespace

Detail::Detail(const Luma& luma) : relief_(luma), luma_(Bytes::of(blurred(luma))) {}

Detail::Verdict Detail::compare(const Detail& other, float mostDissent) const {
    if (areTwins(luma_, other.luma_)) {
        return {.dissent = 0, .evidence = 1};
    }
    const auto warp = relief_.alignedWith(other.relief_);
    if (!warp) {
        return {};
    }
    Samples theirs(*warp, other.luma_);
    // The directions vote apart: any two pages agree on their lines, and only the words along them differ.
    const auto across = votesOf(luma_, theirs, {1, 0}, mostDissent);
    const auto down = across ? votesOf(luma_, theirs, {0, 1}, mostDissent) : std::nullopt;
    if (!down) {
        return {.dissent = margin * mostDissent, .evidence = 0};
    }
    constexpr float ample = 40;
    return {.dissent = std::max(across->dissent / std::max(across->weight, quorum),
                                down->dissent / std::max(down->weight, quorum)),
            .evidence = std::min({across->weight, down->weight, ample}) / ample};
}

} // namespace korvane::platform::prints
