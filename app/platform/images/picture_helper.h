// Pictures are made in helper processes, since the decoders are libraries that allocate and loop where no
// count of ours can see them: the kernel bounds what a helper may hold, and a helper whose result is no
// longer wanted, or that has run past its deadline, is killed.
#pragma once

#include "platform/files/error.h"

#include <QImage>

#include <chrono>
#include <stop_token>

namespace korvane::platform {

/// What a helper makes of a file.
enum class Picture : std::uint8_t {
    image, ///< As `decodeImage`.
    page,  ///< The first page of a PDF, on white.
};

/// How long a helper may work on one file, besides the time that it waits for room in the decode budget.
inline constexpr std::chrono::milliseconds pictureDeadline{10'000};

/// Makes the picture, no larger than `longestSide` on either side, in this thread's helper, which is started
/// on first use and kept for the next file. The helper may hold a little more than the decode budget lends
/// it; it is killed once `stop` is requested or the deadline passes. Then, or when it dies, the error is
/// "This image couldn’t be read.". `file` is an opened regular file, read from its start; it stays open.
[[nodiscard]] Result<QImage> makePicture(int file, Picture what, int longestSide,
                                         const std::stop_token& stop = {},
                                         std::chrono::milliseconds deadline = pictureDeadline);

/// Ends every helper of this process at once, and starts no more: for quitting. Any thread may call it.
void endPictureHelpers();

/// The main() of `korvane-pictures`, which lies beside each program that uses these: serves the process that
/// started it until that goes, and returns the exit status.
[[nodiscard]] int servePictures();

} // namespace korvane::platform
