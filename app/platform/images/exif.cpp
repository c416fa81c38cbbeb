/*
 * Finds the orientation number in Exif data, fetches that data from PNG and WebP files, and turns
 * a picture accordingly. The two file walkers hop from chunk head to chunk head and read a body
 * only at the Exif chunk, which then goes through the same parser as bare Exif bytes. Numbers
 * outside the data read as 0 and file reads come back short, so broken input ends as 1.
 */
#include "platform/images/exif.h"

#include <QTransform>

#include <algorithm>
#include <bit>
#include <string>

namespace korvane::platform::images {
namespace {

constexpr std::size_t chunkHeadSize = 8;

/// The unsigned number of `size` bytes at `offset`; 0 if that lies outside.
std::size_t numberAt(std::string_view bytes, std::size_t offset, std::size_t size, std::endian order) {
    if (offset + size > bytes.size()) {
        return 0;
    }
    std::size_t number = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The most significant byte is taken first in either order: little-endian 12 01 is read
        // from the back and gives 0x0112.
        const char byte = bytes[offset + (order == std::endian::big ? i : size - 1 - i)];
        number = number << 8 | static_cast<unsigned char>(byte);
    }
    return number;
}

std::string readAt(std::FILE* file, std::size_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    const bool found = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
    // The string's length tells callers how much was really there; a failed seek leaves it empty.
    bytes.resize(found ? std::fread(bytes.data(), 1, size, file) : 0);
    return bytes;
}

int orientationInChunk(std::FILE* file, std::size_t chunk, std::size_t size) {
    // The size is the file's own claim and the buffer is allocated before reading, hence the cap.
    constexpr std::size_t mostExifBytes = 1 << 20;
    return exifOrientation(readAt(file, chunk + chunkHeadSize, std::min(size, mostExifBytes)));
}

} // namespace

int exifOrientation(std::string_view exif) {
    constexpr std::size_t orientationTag = 0x0112;
    constexpr std::size_t entrySize = 12;

    if (exif.starts_with(exifLabel)) {
        exif.remove_prefix(exifLabel.size());
    }
    const auto order = exif.starts_with("MM") ? std::endian::big : std::endian::little;
    // Offsets count from the byte-order mark, so the label must be gone by now.
    const std::size_t directory = numberAt(exif, 4, 4, order);
    const std::size_t entries = numberAt(exif, directory, 2, order);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + i * entrySize;
        // An entry beyond the data reads as tag 0 and cannot match.
        if (numberAt(exif, entry, 2, order) == orientationTag) {
            const std::size_t value = numberAt(exif, entry + 8, 2, order);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

int pngOrientation(std::FILE* file) {
    constexpr std::size_t checksumSize = 4;
    for (std::size_t chunk = 8;;) {
        const std::string head = readAt(file, chunk, chunkHeadSize);
        const std::size_t size = numberAt(head, 0, 4, std::endian::big);
        if (head.size() < chunkHeadSize || head.ends_with("IEND")) {
            return 1;
        }
        if (head.ends_with("eXIf")) {
            return orientationInChunk(file, chunk, size);
        }
        // A 13-byte body at 8 puts the next chunk at 8 + 8 + 13 + 4 = 33.
        chunk += chunkHeadSize + size + checksumSize;
    }
}

int webpOrientation(std::FILE* file) {
    for (std::size_t chunk = 12;;) {
        const std::string head = readAt(file, chunk, chunkHeadSize);
        const std::size_t size = numberAt(head, 4, 4, std::endian::little);
        if (head.size() < chunkHeadSize) {
            return 1;
        }
        if (head.starts_with("EXIF")) {
            return orientationInChunk(file, chunk, size);
        }
        // Bodies are padded to an even length that the size leaves out: 5 bytes occupy 6.
        chunk += chunkHeadSize + size + size % 2;
    }
}

QImage upright(const QImage& image, int orientation) {
    // 5 to 8 are 1 to 4 with the rows and the columns exchanged.
    const QImage turned = orientation > 4 ? image.transformed(QTransform(0, 1, 1, 0, 0, 0)) : image;
    // For 6 this is 1: after the exchange, a left-to-right flip completes a quarter turn
    // clockwise.
    const int mirroring = (orientation - 1) % 4;
    return turned.mirrored(mirroring == 1 || mirroring == 2, mirroring >= 2);
}

} // namespace korvane::platform::images
