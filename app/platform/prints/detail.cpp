#include "platform/prints/detail.h"

#include <QPoint>

namespace korvane::platform::prints {
namespace {

constexpr int rim = 4;
constexpr int blockSide = 11;
static_assert((lumaSide - 2 * rim) % blockSide == 0);

using Bytes = Grid<lumaSide, std::uint8_t>;

constexpr int blocks = (lumaSide - 2 * rim) / blockSide * ((lumaSide - 2 * rim) / blockSide);
constexpr float quorum = 3;      // So that the noise of one or two blocks decides nothing.
constexpr float margin = 1.001F; // For rounding, when a dissent is told to pass a limit.

/// What the other picture has under each point of this one, once laid over it: not a number where it does
/// not reach. Rows are sampled when first read, since a comparison that is soon decided reads few.
class Samples {
public:
    Samples(const Warp& warp, const Bytes& luma) : warp_(warp) {
        std::ranges::copy(luma.values, luma_.values.begin());
    }

    /// Samples the rows above `end`, which must be done before they are read. The votes read no further
    /// into the rim than a point.
    void sampleUpTo(int end) {
        for (; sampledRows_ < end; ++sampledRows_) {
            warp_.sampleRow(luma_, sampledRows_, first, 1,
                            std::span(rows_[sampledRows_]).subspan(first, width));
        }
    }

    [[nodiscard]] float operator()(int x, int y) const { return rows_[y][x]; }

private:
    static constexpr int first = rim - 1;
    static constexpr int width = lumaSide - 2 * first;

    const Warp& warp_;
    Luma luma_; ///< Numbers, which are quicker to read than bytes.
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
