// The readers behind `decodeImage`. Each is handed a file positioned at its start, and prints nothing.
#pragma once

#include "platform/files/error.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <mutex>

namespace korvane::platform::images {

/// One decode's right to memory. Only one large picture is unpacked at a time, however many threads decode.
class PixelBudget {
public:
    /// No picture is unpacked to more than this.
    static constexpr std::int64_t mostPixels = 100'000'000;
    static constexpr std::int64_t mostBytes = mostPixels * 4;

    /// To be called once, before the memory is taken. It may wait for another decode to end.
    [[nodiscard]] Result<> claim(std::int64_t width, std::int64_t height);

private:
    std::unique_lock<std::mutex> turn_;
};

/// Pixels as the file holds them.
struct StoredImage {
    QImage pixels;
    int orientation = 1; ///< What is still to be done to set them upright, by its Exif number.
};

/// Unpacks no finer than is needed for the longer side to reach `longestSide`.
[[nodiscard]] Result<StoredImage> readJpeg(std::FILE* file, int longestSide, PixelBudget& budget);
[[nodiscard]] Result<StoredImage> readPng(std::FILE* file, PixelBudget& budget);
[[nodiscard]] Result<StoredImage> readHeif(std::FILE* file, PixelBudget& budget);
/// `format` is Qt's name for it.
[[nodiscard]] Result<StoredImage> readWithQt(std::FILE* file, QByteArrayView format, PixelBudget& budget);

[[nodiscard]] std::unexpected<Error> damaged();
[[nodiscard]] std::unexpected<Error> tooLarge();

} // namespace korvane::platform::images
