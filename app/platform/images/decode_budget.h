// The memory that pictures being decoded may hold, shared by every thread of the process.
#pragma once

#include "platform/files/error.h"

#include <cstdint>

namespace korvane::platform::images {

/// One decode's share of a count of bytes that all decodes in flight hold together: the scan's, the
/// thumbnails' and the preview's. Any thread may make one; its share is given back when it is destroyed.
class DecodeBudget {
public:
    /// What all decodes in flight may hold together.
    static constexpr std::int64_t totalBytes = std::int64_t{256} << 20;

    /// What the shrunk picture costs on its way out, for a longer side of `longestSide`.
    explicit DecodeBudget(int longestSide) : longestSide_(longestSide) {}
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;
    ~DecodeBudget();

    /// What a reader will hold: a frame of `width` by `height` at 4 bytes a pixel, its copies on the way out,
    /// and `working` bytes besides.
    [[nodiscard]] std::int64_t bytesFor(std::int64_t width, std::int64_t height,
                                        std::int64_t working = 0) const;

    /// To be called once, before that memory is taken. Waits, in turn, until there is room; what could never
    /// fit is too large.
    [[nodiscard]] Result<> claim(std::int64_t width, std::int64_t height, std::int64_t working = 0);

    /// Waits, in turn, until `bytes` more are free, and holds them too: for what a reader holds before it
    /// knows the size of the picture. What could never fit is too large.
    [[nodiscard]] Result<> take(std::int64_t bytes);

    /// Where the bytes of every later claim of this process come from instead of its own count: a helper
    /// process asks the one that started it, which holds them for it. To be set once, before any decode.
    using Lender = Result<> (*)(std::int64_t bytes);
    static void lendFrom(Lender lender);

private:
    int longestSide_;
    std::int64_t held_ = 0;
};

} // namespace korvane::platform::images
