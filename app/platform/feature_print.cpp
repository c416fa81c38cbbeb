#include "platform/feature_print.h"

namespace korvane::platform {
namespace {

// Each measure is scaled so that its limit becomes this distance.
constexpr float sameness = 0.35F;
constexpr float edgeLimit = 0.5F;
constexpr float detailLimit = 0.4F;

bool isBlank(const prints::Luma& luma) {
    constexpr float noise = 6;
    const auto [darkest, lightest] = std::ranges::minmax(luma.values);
    return lightest - darkest <= noise;
}

} // namespace

std::optional<FeaturePrint> FeaturePrint::of(const QImage& image) {
    constexpr int fewestPixelsAcross = 4;
    if (std::min(image.width(), image.height()) < fewestPixelsAcross) {
        return std::nullopt;
    }
    const QImage square =
        image.scaled(prints::lumaSide, prints::lumaSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return FeaturePrint(square,
                        prints::Luma::of([&](int x, int y) { return prints::lumaOf(square.pixel(x, y)); }));
}

FeaturePrint::FeaturePrint(const QImage& image, const prints::Luma& luma)
    : edges_(luma),
      colours_(image, luma),
      blank_(isBlank(luma)),
      detail_(std::make_unique<prints::Detail>(luma)) {}

float FeaturePrint::distanceTo(const FeaturePrint& other) const {
    // The edges of a blank picture are its noise.
    if (blank_ && other.blank_) {
        return sameness * colours_.distanceTo(other.colours_);
    }
    // The cheapest measure comes first, and nearly all pairs end there.
    float excess = edges_.distanceTo(other.edges_) / edgeLimit;
    if (excess <= 1) {
        excess = std::max(excess, colours_.distanceTo(other.colours_));
    }
    if (excess <= 1) {
        excess = std::max(excess, detail_->distanceTo(*other.detail_) / detailLimit);
    }
    return sameness * excess;
}

} // namespace korvane::platform
