// Qt's own PNG reader lets the library print its errors to standard error.
#include "platform/images/exif.h"
#include "platform/images/readers.h"

#include <QScopeGuard>

#include <png.h>

namespace korvane::platform::images {

Result<StoredImage> readPng(std::FILE* file, DecodeBudget& budget) {
    png_image png{.version = PNG_IMAGE_VERSION};
    const auto release = qScopeGuard([&] { png_image_free(&png); });
    if (png_image_begin_read_from_stdio(&png, file) == 0) {
        return damaged();
    }
    // The library works on a row at a time, of up to 8 bytes a pixel, beside the picture. The data of a row
    // cannot be deflated to less than a thousandth, so the work is bounded by the file.
    if (const auto claimed = budget.claim(png.width, png.height, std::int64_t{png.width} * 16); !claimed) {
        return std::unexpected(claimed.error());
    }
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_RGBA8888);
    if (image.isNull()) {
        return tooLarge();
    }
    png.format = PNG_FORMAT_RGBA;
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB; // Else deep pictures are taken for linear light, and turn pale.
    if (png_image_finish_read(&png, nullptr, image.bits(), 0, nullptr) == 0) {
        return damaged();
    }
    return StoredImage{std::move(image), pngOrientation(file)};
}

} // namespace korvane::platform::images
