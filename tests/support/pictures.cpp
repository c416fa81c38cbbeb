/*
 * Draws test pictures from a seed and turns them into encoded files, a PDF of one page, or a set
 * of altered copies of one photo. The random numbers are used in a fixed order, so adding or
 * moving a draw changes what every later one yields for the same seed. The copies are made in
 * memory from the same source image, and the turned one also gets an Exif segment that tells
 * viewers to turn it back.
 */
#include "support/pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <span>
#include <stdexcept>

using namespace std::string_literals;

namespace korvane::testing {
namespace {

QImage fittedInto(const QImage& photo, QSize size) {
    return photo.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

/// Stretches the tones away from `pivot`.
QImage retoned(QImage photo, double factor, int pivot) {
    // Three bytes a pixel and no alpha, so the loop can treat each byte as a tone; padding at the
    // row ends changes too but belongs to no pixel.
    photo.convertTo(QImage::Format_RGB888);
    for (uchar& tone : std::span(photo.bits(), photo.sizeInBytes())) {
        // With factor 1.2 and pivot 128, tone 200 becomes 214, while 20 comes to -2 and is clamped
        // to 0; without the clamp it would wrap round to a light tone.
        tone = static_cast<uchar>(std::clamp(qRound(pivot + (tone - pivot) * factor), 0, 255));
    }
    return photo;
}

/// The margins are in percent.
QImage cropped(const QImage& photo, QMargins margins) {
    // Whole-number division rounds down: 5 percent of 850 is 42.
    const auto across = [&](int percent) { return photo.width() * percent / 100; };
    const auto down = [&](int percent) { return photo.height() * percent / 100; };
    return photo.copy(photo.rect().marginsRemoved(
        {across(margins.left()), down(margins.top()), across(margins.right()), down(margins.bottom())}));
}

QImage captioned(QImage photo) {
    QPainter painter(&photo);
    QFont font;
    // A photo less than 16 pixels high would give a size of 0, which Qt does not accept.
    font.setPixelSize(photo.height() / 16);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setBackground(Qt::black);
    // Fills the ground behind the white letters with black, so they stand out on light photos too.
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int margin = photo.height() / 30;
    painter.drawText(photo.rect().adjusted(0, 0, -margin, -margin), Qt::AlignRight | Qt::AlignBottom,
                     "Summer 2024");
    return photo;
}

} // namespace

QImage scene(unsigned seed, QSize size) {
    QRandomGenerator random(seed);
    const auto colour = [&] { return QColor::fromRgb(random.generate()); };
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates run from 0 to 1, so one seed gives the same composition at any
    // size, stretched to fit.
    painter.scale(size.width(), size.height());

    QLinearGradient sky(0, 0, random.generateDouble(), 1);
    sky.setStops({{0, colour()}, {1, colour()}});
    painter.fillRect(QRectF(0, 0, 1, 1), sky);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        // The limit falls from about 0.34 for the first ellipse to about 0.02 for the last, so
        // small shapes tend to lie on top of large ones.
        const double reach = 1.0 / (i + 3) + 0.01;
        // Braces fix the order of the two draws, x before y; as arguments in parentheses their
        // order would be up to the compiler.
        const QPointF centre{random.generateDouble(), random.generateDouble()};
        const QSizeF radii{random.bounded(reach), random.bounded(reach)};
        painter.setBrush(colour());
        painter.drawEllipse(centre, radii.width(), radii.height());
    }
    return image;
}

QString lettersOf(QRandomGenerator& random, int count) {
    QString text(count, u' ');
    for (QChar& letter : text) {
        // One character in six on average stays a space, which breaks the letters into words.
        if (random.bounded(6) != 0) {
            letter = QChar(u'a' + random.bounded(26));
        }
    }
    return text;
}

QImage pageOfText(unsigned seed) {
    QRandomGenerator random(seed);
    QImage image(850, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(14);
    painter.setFont(font);
    // Cuts the lines off at 760, which leaves 90 pixels on the right as on the left, however wide
    // the font runs.
    painter.setClipRect(90, 0, 670, image.height());
    for (int baseline = 100; baseline < 1000; baseline += 20) {
        painter.drawText(90, baseline, lettersOf(random, 130));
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
    // The painter is a temporary that ends with this statement, which completes the PDF before the
    // buffer is read. The picture is stretched over the page without keeping its proportions.
    QPainter(&writer).drawImage(QRect(0, 0, writer.width(), writer.height()), page);
    return buffer.data().toStdString();
}

std::string exifData(int orientation) {
    // A big-endian TIFF header and a directory with one entry, tag 0x0112 (orientation), a single
    // 16-bit value. The six zeros fill up the value field and say that no further directory
    // follows.
    return "MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0"s + static_cast<char>(orientation) +
           std::string(6, '\0');
}

std::string withOrientation(std::string jpeg, int orientation) {
    const std::string segment = "Exif\0\0"s + exifData(orientation);
    // The segment goes right behind the two bytes of the start marker. Its length counts the
    // length field itself: 6 + 26 + 2 = 34, which fits the low byte.
    return jpeg.insert(2, "\xff\xe1\0"s + static_cast<char>(segment.size() + 2) + segment);
}

std::vector<PhotoCopy> copiesOf(const QImage& photo) {
    const auto jpeg = [](const QImage& image) { return encoded(image, "jpeg"); };
    const auto rotated = [&](double degrees) {
        return photo.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    };
    // In the turned copy the pixels lie a quarter turn anticlockwise and orientation 6 asks for a
    // quarter turn clockwise, so it shows upright.
    return {
        {"half.jpg", jpeg(fittedInto(photo, photo.size() / 2))},
        {"thumbnail.jpg", jpeg(fittedInto(photo, {320, 320}))},
        {"quality-30.jpg", encoded(photo, "jpeg", 30)},
        {"lossless.png", encoded(photo, "png", 80)},
        {"web.webp", encoded(photo, "webp", 75)},
        {"brighter.jpg", jpeg(retoned(photo, 1.15, 0))},
        {"contrast.jpg", jpeg(retoned(photo, 1.2, 128))},
        {"turned.jpg", withOrientation(jpeg(rotated(-90)), 6)},
        {"cropped.jpg", jpeg(cropped(photo, {5, 5, 5, 5})), true},
        {"shifted.jpg", jpeg(cropped(photo, {6, 4, 0, 0})), true},
        {"tilted.jpg", jpeg(rotated(2)), true},
        {"captioned.jpg", jpeg(captioned(photo)), true},
    };
}

} // namespace korvane::testing
