// What a HEIF file will unpack to. The container's own sizes are only claims: a picture of 12000 by 12000 can
// call itself 64 by 64, and its decoder would still make room for the whole of it; a grid or an overlay of
// one small tile can declare a canvas of 30000 by 30000, and the library would make room for that.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace korvane::platform::images {

/// The largest number of pixels that any image of the file declares: by the headers of its AV1 and HEVC
/// streams, its `ispe` properties, and the canvas of each grid and overlay. None when any of these cannot be
/// read, or the `meta` box is too large to be real. Reads with pread, so the file's position stays where it
/// is.
[[nodiscard]] std::optional<std::int64_t> largestDeclaredPixels(std::FILE* file);

} // namespace korvane::platform::images
