#include "platform/images/exif.h"
#include "platform/images/readers.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

#include <tiffio.h>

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

} // namespace

Result<StoredImage> readWithQt(std::FILE* file, QByteArrayView format, PixelBudget& budget) {
    static std::once_flag configured;
    std::call_once(configured, configureReaders);

    WatchedFile device;
    if (!device.open(::fileno(file), QIODevice::ReadOnly | QIODevice::Unbuffered) || !device.seek(0)) {
        return failure(device.errorString());
    }
    QImageReader reader(&device, format.toByteArray());
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (const auto claimed = budget.claim(size.width(), size.height()); !claimed) {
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
