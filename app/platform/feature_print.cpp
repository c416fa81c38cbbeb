#include "platform/feature_print.h"

namespace korvane::platform {
namespace {

// Each measure is scaled so that its limit becomes this distance.
constexpr float sameness = 0.35F;
constexpr float edgeLimit = 0.5F;
constexpr float edgeLimitWithoutDetail = 0.2F;
constexpr float jointLimit = 0.55F; ///< For edges and detail together: a copy is never far off in both.

bool isBlank(const prints::Luma& luma) {
    constexpr float noise = 6;
    const auto [darkest, lightest] = std::ranges::minmax(luma.values);
    return lightest - darkest <= noise;
}

/// Two shots of a burst may differ in much of their detail. Two pages or screenshots are different ones
/// although they share most of theirs, and what gives them away is a background of a single tone.
float detailLimitFor(const prints::Luma& luma) {
    constexpr float forPhotographs = 0.4F;
    constexpr float forDocuments = 0.15F;

    std::array<int, 256> counts{};
    for (const float value : luma.values) {
        ++counts[static_cast<std::size_t>(value)];
    }
    int background = 0;
    for (std::size_t tone = 2; tone < counts.size(); ++tone) {
        background = std::max(background, counts[tone - 2] + counts[tone - 1] + counts[tone]);
    }
    const float share = static_cast<float>(background) / static_cast<float>(luma.values.size());
    return std::lerp(forPhotographs, forDocuments, std::clamp((share - 0.2F) / 0.25F, 0.0F, 1.0F));
}

} // namespace

std::optional<FeaturePrint> FeaturePrint::of(const QImage& image) {
    constexpr int fewestPixelsAcross = 4;
    if (std::min(image.width(), image.height()) < fewestPixelsAcross) {
        return std::nullopt;
    }
    // The outer twentieth is where frames, and the wedges that a tilt leaves, would be.
    constexpr int rim = 5;
    constexpr int side = prints::lumaSide;
    const QImage square =
        image.scaled(side + 2 * rim, side + 2 * rim, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(rim, rim, side, side);
    return FeaturePrint(square,
                        prints::Luma::of([&](int x, int y) { return prints::lumaOf(square.pixel(x, y)); }));
}

FeaturePrint::FeaturePrint(const QImage& image, const prints::Luma& luma)
    : edges_(luma),
      colours_(image, luma),
      blank_(isBlank(luma)),
      detailLimit_(detailLimitFor(luma)),
      detail_(std::make_unique<prints::Detail>(luma)) {}

float FeaturePrint::distanceTo(const FeaturePrint& other) const {
    // The edges of a blank picture are its noise.
    if (blank_ && other.blank_) {
        return sameness * colours_.distanceTo(other.colours_);
    }
    // The cheapest measure comes first, and nearly all pairs end there.
    const float edges = edges_.distanceTo(other.edges_);
    float excess = edges / edgeLimit;
    if (excess <= 1) {
        excess = std::max(excess, colours_.distanceTo(other.colours_));
    }
    if (excess <= 1) {
        const auto [dissent, evidence] = detail_->compare(*other.detail_);
        excess = std::max({excess, dissent / std::max(detailLimit_, other.detailLimit_),
                           edges / std::lerp(edgeLimitWithoutDetail, edgeLimit, evidence),
                           (edges + dissent) / jointLimit});
    }
    return sameness * excess;
}

} // namespace korvane::platform
