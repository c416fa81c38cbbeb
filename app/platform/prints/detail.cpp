#include "platform/prints/detail.h"

namespace korvane::platform::prints {
namespace {

constexpr int rim = 4;
constexpr int blockSide = 11;
static_assert((lumaSide - 2 * rim) % blockSide == 0);

/// How the slopes of two pictures differ in one block and one direction.
struct Slopes {
    float errors = 0;
    float energy = 0;

    void add(float mine, float theirs) {
        errors += (mine - theirs) * (mine - theirs);
        energy += mine * mine + theirs * theirs;
    }
};

/// Each block with detail has one vote however strong that detail is, so that a caption or someone who moved
/// is outvoted. A blank block has none, so that empty paper is no likeness.
class Vote {
public:
    void add(const Slopes& block) {
        constexpr float faintEnergy = 4.0F * blockSide * blockSide;
        against_ += block.errors / (block.energy + faintEnergy);
        cast_ += block.energy / (block.energy + faintEnergy);
    }
    void add(const Vote& other) {
        against_ += other.against_;
        cast_ += other.cast_;
    }
    [[nodiscard]] float shareAgainst(float abstentions) const { return against_ / (cast_ + abstentions); }

private:
    float against_ = 0;
    float cast_ = 0;
};

} // namespace

Detail::Detail(const Luma& luma) : relief_(luma), luma_(decltype(luma_)::of(blurred(luma))) {}

float Detail::distanceTo(const Detail& other) const {
    const auto warp = relief_.alignedWith(other.relief_);
    if (!warp) {
        return 1;
    }
    const auto theirs = Luma::of([&](int x, int y) { return warp->sample(other.luma_, x, y); });

    // The directions vote apart: any two pages agree on their lines, and only the words along them differ.
    Vote across;
    Vote down;
    for (int top = rim; top < lumaSide - rim; top += blockSide) {
        for (int left = rim; left < lumaSide - rim; left += blockSide) {
            Slopes blockAcross;
            Slopes blockDown;
            for (int y = top; y < top + blockSide; ++y) {
                for (int x = left; x < left + blockSide; ++x) {
                    blockAcross.add(luma_(x + 1, y) - luma_(x - 1, y), theirs(x + 1, y) - theirs(x - 1, y));
                    blockDown.add(luma_(x, y + 1) - luma_(x, y - 1), theirs(x, y + 1) - theirs(x, y - 1));
                }
            }
            across.add(blockAcross);
            down.add(blockDown);
        }
    }
    return std::max(across.shareAgainst(0.5F), down.shareAgainst(0.5F));
}

} // namespace korvane::platform::prints
