// The one way from an image file to pixels. Any thread may call these.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <QImage>

#include <stop_token>

namespace korvane::platform {

/// Whether the name's extension has an `image/*` type in the shared MIME database. The file is not read.
[[nodiscard]] bool hasImageExtension(const FilePath& path);

/// The file's first image, upright, opaque, and shrunk if need be so that neither side exceeds `longestSide`.
/// A link, a file that is not regular, and an image that is damaged or enormous are errors. It is decoded in
/// a helper process (picture_helper.h), and ends soon once `stop` is requested.
[[nodiscard]] Result<QImage> decodeImage(const FilePath& path, int longestSide,
                                         const std::stop_token& stop = {});

/// The same for a file that is already open, which is read from its start and stays open.
[[nodiscard]] Result<QImage> decodeImage(int file, int longestSide, const std::stop_token& stop = {});

} // namespace korvane::platform
