// Pictures that tests and benchmarks make for themselves.
#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <QString>

#include <string>
#include <vector>

namespace korvane::testing {

/// A made-up scene with large forms and fine detail. One seed is one scene, at whatever size.
[[nodiscard]] QImage scene(unsigned seed, QSize size = {640, 480});

/// Letters and spaces as a line of made-up words looks from afar: one in six a space.
[[nodiscard]] QString lettersOf(QRandomGenerator& random, int count);

/// A page of made-up words. Every seed gives the same margins and the same lines.
[[nodiscard]] QImage pageOfText(unsigned seed);

/// The bytes of a file in a format that Qt writes.
[[nodiscard]] std::string encoded(const QImage& image, const char* format, int quality = 90);

/// The bytes of a PDF file whose one page is the image.
[[nodiscard]] std::string pdfOf(const QImage& page);

/// Exif data that holds an orientation and nothing else.
[[nodiscard]] std::string exifData(int orientation);

/// The JPEG file with that Exif data added.
[[nodiscard]] std::string withOrientation(std::string jpeg, int orientation);

struct PhotoCopy {
    std::string name;
    std::string bytes;
    bool hard = false; ///< Its frame or its contents were changed, not only its encoding or exposure.
};

/// The files into which everyday use turns a photograph.
[[nodiscard]] std::vector<PhotoCopy> copiesOf(const QImage& photo);

} // namespace korvane::testing
