// How a camera was held, by its Exif number from 1 to 8. Whatever cannot be read is 1: upright.
#pragma once

#include <QImage>

#include <cstdio>
#include <string_view>

namespace korvane::platform::images {

/// What introduces the Exif data in a JPEG file and, by some writers' habit, in other formats.
inline constexpr std::string_view exifLabel{"Exif\0\0", 6};

[[nodiscard]] int exifOrientation(std::string_view exif);

/// Both move the file's position.
[[nodiscard]] int pngOrientation(std::FILE* file);
[[nodiscard]] int webpOrientation(std::FILE* file);

[[nodiscard]] QImage upright(const QImage& image, int orientation);

} // namespace korvane::platform::images
