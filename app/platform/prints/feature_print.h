#pragma once

#include "platform/prints/colour_layout.h"
#include "platform/prints/detail.h"
#include "platform/prints/edge_layout.h"
#include "platform/prints/page.h"

#include <QImage>

#include <functional>
#include <memory>
#include <optional>

namespace korvane::platform {

/// What a picture looks like, in 13 KB. It survives resizing, recompression, a change of exposure, a caption,
/// and a small crop, shift or tilt. It never changes, so any thread may use it.
class FeaturePrint {
public:
    /// A picture with a longer side than this holds nothing more for a print.
    static constexpr int sourceSide = 256;
    /// The same for the words of a page or a screenshot.
    static constexpr int pageSourceSide = 512;

    /// None for a picture of so few pixels that it shows nothing. The picture must be opaque. `finer` gives
    /// the same picture again with up to `pageSourceSide` on its longer side, or none; it is asked only for a
    /// page or a screenshot.
    [[nodiscard]] static std::optional<FeaturePrint>
    of(const QImage& image, const std::function<std::optional<QImage>()>& finer = {});

    /// Versions of one picture lie within this distance of each other.
    static constexpr float sameness = 0.35F;

    /// From 0 for the same picture; beyond `sameness` the figure is rough.
    [[nodiscard]] float distanceTo(const FeaturePrint& other) const;

private:
    FeaturePrint(const QImage& image, const QImage& square, const prints::Luma& luma);

    prints::EdgeLayout edges_;
    prints::ColourLayout colours_;
    bool blank_;
    float detailLimit_;
    /// Kept apart, so that the little that most comparisons read stays in the processor's cache.
    std::unique_ptr<const prints::Detail> detail_;
    /// Only for a picture that is mostly of one tone.
    std::unique_ptr<const prints::Page> page_;
};

} // namespace korvane::platform
