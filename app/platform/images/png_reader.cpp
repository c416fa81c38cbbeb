// Qt's own PNG reader lets the library print its errors to standard error.
#include "platform/images/exif.h"
#include "platform/images/readers.h"

#include <QScopeGuard>

#include <png.h>

#include <csetjmp>
#include <vector>

namespace korvane::platform::images {
namespace {

/// The library inflates and keeps every text before the picture, a thousand of them of 8 MB each, and it
/// would take seconds to inflate them only to learn their sizes. None of them is wanted here.
constexpr png_byte unwanted[] = "zTXt\0iTXt\0tEXt\0sPLT\0iCCP";

// The library leaves a function that fails by a long jump, so these hold nothing that has to be destroyed.

bool readHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    return true;
}

bool readPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    // As RGBA of 8 bits, the 16-bit values cut as they are coded: they are sRGB, not linear light.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

Result<StoredImage> readPng(std::FILE* file, DecodeBudget& budget) {
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp failed, png_const_charp) { png_longjmp(failed, 1); },
        [](png_structp, png_const_charp) {});
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    const auto release = qScopeGuard([&] { png_destroy_read_struct(&png, &info, nullptr); });
    if (info == nullptr) {
        return tooLarge();
    }
    png_init_io(png, file);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unwanted, sizeof unwanted / 5);
    if (!readHeader(png, info)) {
        return damaged();
    }
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The library works on a row at a time, of up to 8 bytes a pixel, beside the picture, and on the whole
    // picture again when it is interlaced. The data of a row cannot be deflated to less than a thousandth,
    // so the work is bounded by the file.
    if (const auto claimed = budget.claim(width, height, std::int64_t{width} * 16); !claimed) {
        return std::unexpected(claimed.error());
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
    if (image.isNull()) {
        return tooLarge();
    }
    std::vector<png_bytep> rows(height);
    for (png_uint_32 row = 0; row < height; ++row) {
        rows[row] = image.scanLine(static_cast<int>(row));
    }
    if (!readPixels(png, info, rows.data())) {
        return damaged();
    }
    return StoredImage{std::move(image), pngOrientation(file)};
}

} // namespace korvane::platform::images
