#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvane::platform::prints {

/// The whole frame of a picture that is mostly of one flat tone, such as a page or a screenshot, fine enough
/// to see where its words begin and end. Two such pictures may share all else, so that only this tells them
/// apart.
class Page {
public:
    /// None for a picture that has no one tone over most of it. The grid keeps the picture's proportions, and
    /// is never finer than the picture.
    [[nodiscard]] static std::unique_ptr<const Page> of(const QImage& image);

    /// 1 is the most that resizing and recompression explain. A shift, a crop or a new exposure of the marks
    /// is not forgiven: for such pictures a missed copy costs less than a wrong group.
    [[nodiscard]] float distanceTo(const Page& other) const;

private:
    static constexpr int mostPoints = 24 * 1024;

    Page(std::vector<std::uint8_t> tones, int width, int height, int background)
        : tones_(std::move(tones)), width_(width), height_(height), background_(background) {}

    std::vector<std::uint8_t> tones_; ///< Row by row.
    int width_;
    int height_;
    int background_;
};

} // namespace korvane::platform::prints
