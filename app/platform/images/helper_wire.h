// What a picture helper and the process that started it say to each other, over a stream socket that the
// helper has as descriptor 3. Both ends are the same program, so values go as they lie in memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace korvane::platform::images {

inline constexpr int helperSocket = 3;

/// To the helper, with the file to read passed beside it.
struct Ask {
    std::uint8_t what; ///< A `Picture`.
    std::int32_t longestSide;
};

/// From the helper: a claim on the decode budget, answered by one byte, 1 if it was granted; or the end of
/// the work, followed by `width` × `height` pixels of 4 bytes, or by `textUnits` UTF-16 units of an error.
struct Say {
    enum Kind : std::uint8_t { claim, picture, error };
    Kind kind;
    std::int64_t bytes;
    std::int32_t width;
    std::int32_t height;
    std::int32_t textUnits;
};

/// Each is false once the other end has gone. `sendAll` passes `descriptor` with the data when it is one.
[[nodiscard]] bool sendAll(int socket, const void* data, std::size_t size, int descriptor = -1);
/// Waits for all of it, until `deadline`; `descriptor` receives a descriptor passed with it, when asked for.
[[nodiscard]] bool
receiveAll(int socket, void* data, std::size_t size, int* descriptor = nullptr,
           std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

} // namespace korvane::platform::images
