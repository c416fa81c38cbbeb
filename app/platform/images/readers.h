// The readers behind `decodeImage`. Each is handed a file positioned at its start, and prints nothing. Each
// claims what it will hold from the budget before it takes the memory, and bounds its work by the file's
// size.
#pragma once

#include "platform/files/error.h"
#include "platform/images/decode_budget.h"

#include <QImage>

#include <korvane/descriptor.h>

#include <cstdint>
#include <cstdio>

namespace korvane::platform::images {

/// Pixels as the file holds them.
struct StoredImage {
    QImage pixels;
    int orientation = 1; ///< What is still to be done to set them upright, by its Exif number.
};

/// What `decodeImage` does, in this process, which takes the file.
[[nodiscard]] Result<QImage> decodeHere(Descriptor descriptor, int longestSide);

/// Unpacks no finer than is needed for the longer side to reach `longestSide`.
[[nodiscard]] Result<StoredImage> readJpeg(std::FILE* file, int longestSide, DecodeBudget& budget);
[[nodiscard]] Result<StoredImage> readPng(std::FILE* file, DecodeBudget& budget);
[[nodiscard]] Result<StoredImage> readHeif(std::FILE* file, DecodeBudget& budget);
/// `format` is Qt's name for it.
[[nodiscard]] Result<StoredImage> readWithQt(std::FILE* file, QByteArrayView format, DecodeBudget& budget);

[[nodiscard]] std::unexpected<Error> damaged();
[[nodiscard]] std::unexpected<Error> tooLarge();
/// Neither of those can be told: a decoder that its helper refused memory fails as one that met bad data.
[[nodiscard]] std::unexpected<Error> unreadable();

} // namespace korvane::platform::images
