// What the bitstreams of a HEIF file will unpack to. The container's own sizes are only claims: a picture of
// 12000 by 12000 can call itself 64 by 64, and its decoder would still make room for the whole of it.
#pragma once

#include <cstdint>
#include <cstdio>

namespace korvane::platform::images {

/// The largest number of pixels that any AV1 or HEVC image of the file is coded at, by the headers of its
/// streams; 0 when none can be read. Reads with pread, so the file's position stays where it is.
[[nodiscard]] std::int64_t largestCodedPixels(std::FILE* file);

} // namespace korvane::platform::images
