#include "platform/prints/feature_print.h"

namespace korvane::platform {
namespace {

// Each measure is scaled so that its limit becomes `sameness`.
constexpr float edgeLimit = 0.45F;
constexpr float edgeLimitWithoutDetail = 0.2F;
// Two shots of a burst may differ in much of their detail. Two forms are different though they share most.
constexpr float photographDetailLimit = 0.4F;
constexpr float documentDetailLimit = 0.15F;
constexpr float jointLimit = 0.5F; ///< For edges and detail together: a copy is never far off in both.

bool isBlank(const prints::Luma& luma) {
    constexpr float noise = 6;
    const auto [darkest, lightest] = std::ranges::minmax(luma.values);
    return lightest - darkest <= noise;
}

/// From 0 to 1: how much the picture looks like a page or a screenshot, by being mostly of one tone or nearly
/// white throughout.
float documentLikeness(const prints::Luma& luma) {
    std::array<float, 256> shares{};
    for (const float value : luma.values) {
        shares[static_cast<std::size_t>(value)] += 1.0F / static_cast<float>(luma.values.size());
    }
    float background = 0;
    for (std::size_t tone = 2; tone < shares.size(); ++tone) {
        background = std::max(background, shares[tone - 2] + shares[tone - 1] + shares[tone]);
    }
    const auto rising = [](float value, float from, float to) {
        return std::clamp((value - from) / (to - from), 0.0F, 1.0F);
    };
    return std::max(rising(background, 0.2F, 0.45F), rising(luma.mean(), 190, 215));
}

} // namespace

std::optional<FeaturePrint> FeaturePrint::of(const QImage& image,
                                             const std::function<std::optional<QImage>()>& finer) {
    constexpr int fewestPixelsAcross = 4;
    if (std::min(image.width(), image.height()) < fewestPixelsAcross) {
        return std::nullopt;
    }
    // The outer twentieth is where frames, and the wedges that a tilt leaves, would be.
    constexpr int rim = 10;
    constexpr int side = 2 * prints::lumaSide;
    const QImage square =
        image.scaled(side + 2 * rim, side + 2 * rim, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(rim, rim, side, side)
            .convertToFormat(QImage::Format_RGB32);
    // Shrunk in one go, fine stripes would leave a moiré that differs from copy to copy.
    const auto* pixels = reinterpret_cast<const QRgb*>(square.constBits());
    const auto doubled =
        prints::Grid<side>::of([&](int x, int y) { return prints::lumaOf(pixels[y * side + x]); });
    FeaturePrint print(image, square, halved(blurred(doubled)));
    if (print.page_ && finer) {
        if (const std::optional<QImage> fine = finer()) {
            if (auto page = prints::Page::of(*fine)) {
                print.page_ = std::move(page);
            }
        }
    }
    return print;
}

FeaturePrint::FeaturePrint(const QImage& image, const QImage& square, const prints::Luma& luma)
    : edges_(luma),
      colours_(square, luma),
      blank_(isBlank(luma)),
      detailLimit_(std::lerp(photographDetailLimit, documentDetailLimit, documentLikeness(luma))),
      detail_(std::make_unique<prints::Detail>(luma)),
      page_(prints::Page::of(image)) {}

float FeaturePrint::distanceTo(const FeaturePrint& other) const {
    // Pages and screenshots of one layout differ only in their words, which may lie in the margins too.
    const auto pageDistance = [&] { return page_ && other.page_ ? page_->distanceTo(*other.page_) : 0; };
    // The edges of a blank picture are its noise.
    if (blank_ && other.blank_) {
        return sameness * std::max(colours_.distanceTo(other.colours_), pageDistance());
    }
    // The cheapest measure comes first, and nearly all pairs end there.
    const float edges = edges_.distanceTo(other.edges_);
    float excess = edges / edgeLimit;
    if (excess <= 1) {
        excess = std::max(excess, colours_.distanceTo(other.colours_));
    }
    if (excess <= 1) {
        excess = std::max(excess, pageDistance());
    }
    if (excess <= 1) {
        const float detailLimit = std::max(detailLimit_, other.detailLimit_);
        const auto [dissent, evidence] = detail_->compare(*other.detail_, detailLimit);
        excess = std::max({excess, dissent / detailLimit,
                           edges / std::lerp(edgeLimitWithoutDetail, edgeLimit, evidence),
                           (edges + dissent) / jointLimit});
    }
    return sameness * excess;
}

} // namespace korvane::platform
