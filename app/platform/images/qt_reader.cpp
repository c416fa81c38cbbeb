#include "platform/images/exif.h"
#include "platform/images/readers.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <tiffio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace korvane::platform::images {
namespace {

/// Qt's GIF and BMP readers report success when the data runs out. That they asked for more gives them away.
class WatchedFile : public QFile {
public:
    int shortReads = 0;

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 count = QFile::readData(data, size);
        shortReads += count < size ? 1 : 0;
        return count;
    }
};

void configureReaders() {
    // Never the reason for a refusal: the budget is claimed first, for at least as much.
    QImageReader::setAllocationLimit(DecodeBudget::totalBytes >> 20);
    QLoggingCategory::setFilterRules(u"qt.gui.icc=false\nqt.gui.imageio=false"_s);
    // Qt's TIFF plugin shares this library with us, and leaves it printing to standard error.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
}

/// A TIFF is unpacked a tile or a strip at a time, which can take gigabytes whatever the picture's size.
std::int64_t tiffBlockBytes(std::FILE* file) {
    // Unlike TIFFClose, TIFFCleanup leaves the descriptor open.
    const std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFFdOpen(::fileno(file), "", "rm"), TIFFCleanup);
    if (!tiff) {
        return 0;
    }
    return TIFFIsTiled(tiff.get()) != 0 ? TIFFTileSize(tiff.get()) : TIFFStripSize(tiff.get());
}

/// Qt's GIF reader gives the size of the first frame, and paints each frame on a screen of the size that the
/// header declares.
QSize gifScreen(std::FILE* file) {
    std::array<unsigned char, 4> sides{};
    if (::pread(::fileno(file), sides.data(), sides.size(), 6) != static_cast<ssize_t>(sides.size())) {
        return {};
    }
    return {sides[0] | sides[1] << 8, sides[2] | sides[3] << 8};
}

/// What the reader holds besides a frame of 4 bytes a pixel: a frame of another depth, with the copy that
/// turns it into one of 4; and a TIFF's strip or tile unpacked, a WebP's lossless pixels or animation canvas,
/// or a GIF's copy of the screen for the next frame.
std::int64_t workingBytes(QByteArrayView format, QSize size, const QImageReader& reader,
                          std::int64_t tiffBlock) {
    const std::int64_t pixels = std::int64_t{size.width()} * size.height();
    const int depth = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    std::int64_t bytes = depth == 32 || depth == 0 ? 0 : pixels * std::max(depth / 8, 1);
    if (format == "tiff") {
        bytes += tiffBlock;
    } else if (format == "webp" || format == "gif") {
        bytes += pixels * 4;
    }
    return bytes;
}

} // namespace

Result<StoredImage> readWithQt(std::FILE* file, QByteArrayView format, DecodeBudget& budget) {
    static std::once_flag configured;
    std::call_once(configured, configureReaders);

    const std::int64_t tiffBlock = format == "tiff" ? tiffBlockBytes(file) : 0;
    // Qt's WebP reader reads the whole file before it gives the size.
    struct stat status{};
    if (format == "webp" && (::fstat(::fileno(file), &status) != 0 || !budget.take(status.st_size))) {
        return tooLarge();
    }
    WatchedFile device;
    if (!device.open(::fileno(file), QIODevice::ReadOnly | QIODevice::Unbuffered) || !device.seek(0)) {
        return failure(device.errorString());
    }
    QImageReader reader(&device, format.toByteArray());
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = format == "gif" ? reader.size().expandedTo(gifScreen(file)) : reader.size();
    if (const auto claimed =
            budget.claim(size.width(), size.height(), workingBytes(format, size, reader, tiffBlock));
        !claimed) {
        return std::unexpected(claimed.error());
    }
    device.shortReads = 0; // Finding the size of a GIF reads all of it.
    QImage image = reader.read();
    // A BMP is read by exact sizes and a GIF in blocks, of which the last is short.
    const bool ranOut =
        (format == "bmp" && device.shortReads > 0) || (format == "gif" && device.shortReads > 1);
    if (image.isNull() || ranOut) {
        return damaged();
    }
    return StoredImage{std::move(image), format == "webp" ? webpOrientation(file) : 1};
}

} // namespace korvane::platform::images
