#include "platform/images/coded_size.h"
#include "platform/images/readers.h"

#include <libheif/heif.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

namespace korvane::platform::images {
namespace {

template <typename T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* object) { release(object); })>;

std::FILE* fileOf(void* context) {
    return static_cast<std::FILE*>(context);
}

constexpr heif_reader fileReader{
    .reader_api_version = 1,
    .get_position = [](void* file) -> std::int64_t { return std::ftell(fileOf(file)); },
    .read = [](void* data, std::size_t size,
               void* file) { return std::fread(data, 1, size, fileOf(file)) == size ? 0 : 1; },
    .seek = [](std::int64_t position, void* file) { return std::fseek(fileOf(file), position, SEEK_SET); },
    .wait_for_file_size =
        [](std::int64_t size, void* file) {
            struct stat status{};
            const bool reached = ::fstat(::fileno(fileOf(file)), &status) == 0 && size <= status.st_size;
            return reached ? heif_reader_grow_status_size_reached : heif_reader_grow_status_size_beyond_eof;
        },
};

std::unexpected<Error> failureFor(const heif_error& error) {
    switch (error.code) {
    case heif_error_Memory_allocation_error:
        return tooLarge();
    case heif_error_Decoder_plugin_error:
        return unreadable();
    default:
        return damaged();
    }
}

} // namespace

Result<StoredImage> readHeif(std::FILE* file, DecodeBudget& budget) {
    // The library's set-up is not safe to race.
    [[maybe_unused]] static const heif_error initialized = heif_init(nullptr);

    const Owned<heif_context, heif_context_free> context(heif_context_alloc());
    heif_error error = heif_context_read_from_reader(context.get(), &fileReader, file, nullptr);
    heif_image_handle* primary = nullptr;
    if (error.code == heif_error_Ok) {
        error = heif_context_get_primary_image_handle(context.get(), &primary);
    }
    const Owned<heif_image_handle, heif_image_handle_release> handle(primary);
    if (error.code != heif_error_Ok) {
        return failureFor(error);
    }
    // The decoder makes room for the picture as coded, and for a canvas as declared, whatever size the
    // container gives the image: for their planes, and for its own frames. What cannot be read is not
    // decoded on trust.
    const std::optional<std::int64_t> declared = largestDeclaredPixels(file);
    if (!declared) {
        return tooLarge();
    }
    const std::int64_t width = heif_image_handle_get_width(primary);
    const std::int64_t height = heif_image_handle_get_height(primary);
    // A photograph of 24 megapixels takes 160 MB in all.
    const std::int64_t bytesForEachPixel = heif_image_handle_get_luma_bits_per_pixel(primary) > 8 ? 6 : 3;
    const std::int64_t coded = std::max(*declared, width * height);
    if (const auto claimed = budget.claim(width, height, coded * bytesForEachPixel); !claimed) {
        return std::unexpected(claimed.error());
    }

    heif_image* decoded = nullptr;
    error = heif_decode_image(primary, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr);
    if (error.code != heif_error_Ok) {
        return failureFor(error);
    }
    int stride = 0;
    uchar* pixels = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
    const int decodedWidth = heif_image_get_width(decoded, heif_channel_interleaved);
    const int decodedHeight = heif_image_get_height(decoded, heif_channel_interleaved);
    // Qt cannot convert pixels that it does not own in place, and a copy would be a second full frame.
    for (int y = 0; y < decodedHeight; ++y) {
        const std::span row(pixels + static_cast<std::ptrdiff_t>(y) * stride, std::size_t{4} * decodedWidth);
        for (std::size_t x = 0; x < row.size(); x += 4) {
            const QRgb pixel = qPremultiply(qRgba(row[x], row[x + 1], row[x + 2], row[x + 3]));
            std::memcpy(&row[x], &pixel, sizeof pixel);
        }
    }
    const auto release = [](void* image) { heif_image_release(static_cast<heif_image*>(image)); };
    const QImage::Format format = heif_image_handle_has_alpha_channel(primary) != 0
                                      ? QImage::Format_ARGB32_Premultiplied
                                      : QImage::Format_RGB32;
    // The library has applied the container's rotation. The Exif data only repeats it.
    return StoredImage{QImage(pixels, decodedWidth, decodedHeight, stride, format, release, decoded)};
}

} // namespace korvane::platform::images
