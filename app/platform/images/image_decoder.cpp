#include "platform/images/image_decoder.h"

#include "platform/files/files.h"
#include "platform/images/exif.h"
#include "platform/images/picture_helper.h"
#include "platform/images/readers.h"
#include "platform/text/text.h"

#include <QMimeDatabase>
#include <QPainter>
#include <QSet>

#include <malloc.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::string_view_literals;

namespace korvane::platform {
namespace {

/// Not quite white, so that white drawings on nothing can still be seen, and told apart.
constexpr QRgb backdrop = qRgb(238, 238, 238);

QSet<QString> imageExtensions() {
    QSet<QString> extensions;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (type.name().startsWith(u"image/")) {
            for (const QString& suffix : type.suffixes()) {
                extensions.insert(suffix.toLower());
            }
        }
    }
    return extensions;
}

/// The contents choose the reader. Names lie, and Qt's guess would also hand the file to its PDF and SVG
/// code.
Result<images::StoredImage> readStored(std::FILE* file, int longestSide, images::DecodeBudget& budget) {
    std::array<char, 12> bytes{};
    const ssize_t count = ::pread(::fileno(file), bytes.data(), bytes.size(), 0);
    if (count <= 0) {
        return count == 0 ? failure(u"The file is empty."_s) : systemFailure();
    }
    const auto has = [head = std::string_view(bytes.data(), bytes.size())](std::string_view mark,
                                                                           std::size_t offset = 0) {
        return head.substr(offset).starts_with(mark);
    };

    if (has("\xff\xd8\xff")) {
        return images::readJpeg(file, longestSide, budget);
    }
    if (has("\x89PNG")) {
        return images::readPng(file, budget);
    }
    if (has("ftyp", 4)) {
        return images::readHeif(file, budget);
    }
    if (has("RIFF") && has("WEBP", 8)) {
        return images::readWithQt(file, "webp", budget);
    }
    if (has("II*\0"sv) || has("MM\0*"sv) || has("II+\0"sv) || has("MM\0+"sv)) {
        return images::readWithQt(file, "tiff", budget);
    }
    if (has("GIF8")) {
        return images::readWithQt(file, "gif", budget);
    }
    if (has("BM")) {
        return images::readWithQt(file, "bmp", budget);
    }
    return failure(u"The file isn’t in an image format that Korvane can read."_s);
}

QImage shrunkAndOpaque(QImage image, int longestSide) {
    // Converting first, in place, spares the scaler a second copy of the full picture.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.width() > longestSide || image.height() > longestSide) {
        const QSize size = image.size().scaled(longestSide, longestSide, Qt::KeepAspectRatio);
        image = image.scaled(size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (image.hasAlphaChannel()) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(image.rect(), QColor(backdrop));
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

bool hasImageExtension(const FilePath& path) {
    static const QSet<QString> extensions = imageExtensions();
    return extensions.contains(displayText(path.extension()).toLower());
}

Result<QImage> decodeImage(const FilePath& path, int longestSide, const std::stop_token& stop) {
    const auto descriptor = openRegularFile(path, Links::refuse);
    if (!descriptor) {
        return std::unexpected(descriptor.error());
    }
    return decodeImage(descriptor->get(), longestSide, stop);
}

Result<QImage> decodeImage(int file, int longestSide, const std::stop_token& stop) {
    return makePicture(file, Picture::image, longestSide, stop);
}

namespace images {

Result<QImage> decodeHere(Descriptor descriptor, int longestSide) {
    // The C library serves a block from the heap of the thread that asks once a block as large was freed,
    // and keeps what is freed there. Every thread of a decoder would then keep the frames it once held.
    [[maybe_unused]] static const int fixedThreshold = mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // The descriptor is shared with the process that opened it, and so is its position.
    if (::lseek(descriptor.get(), 0, SEEK_SET) != 0) {
        return systemFailure();
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(descriptor.get(), "rb"), std::fclose);
    if (!file) {
        return systemFailure();
    }
    std::ignore = descriptor.release();

    // Held until the picture has been shrunk.
    DecodeBudget budget(longestSide);
    auto stored = readStored(file.get(), longestSide, budget);
    if (!stored) {
        return std::unexpected(stored.error());
    }
    QImage image = upright(shrunkAndOpaque(std::move(stored->pixels), longestSide), stored->orientation);
    if (image.isNull()) {
        return tooLarge();
    }
    return image;
}

} // namespace images

} // namespace korvane::platform
