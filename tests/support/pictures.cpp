#include "support/pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <stdexcept>

using namespace std::string_literals;

namespace korvane::testing {

QImage scene(unsigned seed, QSize size) {
    QRandomGenerator random(seed);
    const auto colour = [&] { return QColor::fromRgb(random.generate()); };
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width(), size.height());

    QLinearGradient sky(0, 0, random.generateDouble(), 1);
    sky.setStops({{0, colour()}, {1, colour()}});
    painter.fillRect(QRectF(0, 0, 1, 1), sky);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        const double reach = 1.0 / (i + 3) + 0.01;
        const QPointF centre{random.generateDouble(), random.generateDouble()};
        const QSizeF radii{random.bounded(reach), random.bounded(reach)};
        painter.setBrush(colour());
        painter.drawEllipse(centre, radii.width(), radii.height());
    }
    return image;
}

QImage pageOfText(unsigned seed) {
    QRandomGenerator random(seed);
    QImage image(850, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setClipRect(90, 0, 670, image.height());
    for (int baseline = 100; baseline < 1000; baseline += 20) {
        QString line(130, u' ');
        for (QChar& letter : line) {
            if (random.bounded(6) != 0) {
                letter = QChar(u'a' + random.bounded(26));
            }
        }
        painter.drawText(90, baseline, line);
    }
    return image;
}

std::string encoded(const QImage& image, const char* format, int quality) {
    QBuffer file;
    if (!image.save(&file, format, quality)) {
        throw std::runtime_error("Qt cannot write "s + format);
    }
    return file.data().toStdString();
}

std::string pdfOf(const QImage& page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter(&writer).drawImage(QRect(0, 0, writer.width(), writer.height()), page);
    return buffer.data().toStdString();
}

std::string exifData(int orientation) {
    return "MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s + static_cast<char>(orientation) +
           std::string(6, '\0');
}

std::string withOrientation(std::string jpeg, int orientation) {
    const std::string segment = "Exif\0\0"s + exifData(orientation);
    return jpeg.insert(2, "\xff\xe1\0"s + static_cast<char>(segment.size() + 2) + segment);
}

} // namespace korvane::testing
