#include "platform/images/exif.h"
#include "platform/images/readers.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <tiffio.h>

#include <memory>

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
    QImageReader::setAllocationLimit(PixelBudget::mostBytes >> 20);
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

} // namespace

Result<StoredImage> readWithQt(std::FILE* file, QByteArrayView format, PixelBudget& budget) {
    static std::once_flag configured;
    std::call_once(configured, configureReaders);

    const std::int64_t blockPixels = format == "tiff" ? tiffBlockBytes(file) / 4 : 0;
    WatchedFile device;
    if (!device.open(::fileno(file), QIODevice::ReadOnly | QIODevice::Unbuffered) || !device.seek(0)) {
        return failure(device.errorString());
    }
    QImageReader reader(&device, format.toByteArray());
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const auto claimed = blockPixels > std::int64_t{size.width()} * size.height()
                             ? budget.claim(blockPixels, 1)
                             : budget.claim(size.width(), size.height());
    if (!claimed) {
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
