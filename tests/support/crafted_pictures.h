// Picture files written byte by byte, most of them small files whose structure asks a decoder for far more
// than they hold.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::testing {

class TempFolder;

struct CraftedPicture {
    std::string name;
    std::string bytes;
    std::uint64_t holeBytes = 0; ///< Zeros after the bytes, as a hole in the file.
};

/// Red, green, blue and white quarters in reading order.
[[nodiscard]] QImage quarters(int width = 400, int height = 200);

/// A HEIC or AVIF file as libheif writes it; as a phone does, the orientation is both in the container and in
/// the Exif data.
[[nodiscard]] std::string heic(const QImage& source, int orientation = 1, bool av1 = false,
                               bool withExif = true);

/// How a derived picture's description is laid out in the file.
enum class Description { plain, inTwoExtents, afterHugeMeta };

/// One tile of 64 by 64 that a grid or an overlay ("iovl") puts on a canvas of `side` by `side`, while the
/// derived picture's own size says 64 by 64.
[[nodiscard]] std::string canvasOfOneTile(std::string_view derived, bool av1, std::uint32_t side,
                                          Description description = Description::plain);

/// A TIFF of flat colour, in strips of `rowsPerStrip` rows that are deflated and all stored once.
[[nodiscard]] std::string flatTiff(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip,
                                   int samples = 4, int bitsPerSample = 8);

/// A lossless WebP of one colour, whatever its size, in a few bytes.
[[nodiscard]] std::string flatLosslessWebp(int width, int height);

/// A GIF whose screen is `side` by `side`, with one image of one pixel.
[[nodiscard]] std::string gifOfOnePixel(int side);

/// An arithmetic-coded JPEG of that size, with a few bytes of data.
[[nodiscard]] std::string arithmeticJpeg(int side);

/// A JPEG of flat grey, of 1 to 4 components, in the fewest bytes that it can take.
[[nodiscard]] std::string flatJpeg(int width, int height, int components, bool progressive);

/// The picture as Qt writes a progressive JPEG of it.
[[nodiscard]] std::string progressiveJpeg(const QImage& image);

/// The progressive JPEG with its last scan repeated so many more times.
[[nodiscard]] std::string withScanRepeated(std::string jpeg, int times);

/// Small files that would each cost a decoder hundreds of megabytes or many seconds, one of each kind; all
/// must be refused as too large.
[[nodiscard]] std::vector<CraftedPicture> hostilePictures();

/// Flat grey of 12000 by 12000 as libheif encodes it, in AV1 or in HEVC.
[[nodiscard]] std::string largeFlatHeif(bool av1);

/// A picture whose container says 64 by 64, its AV1 or HEVC configuration too, while the parameter sets in
/// its coded stream say 12000 by 12000.
[[nodiscard]] std::string streamLargerThanItsContainer(bool av1);

/// A PNG of one pixel behind so many compressed texts ("zTXt" or "iTXt"), each of nearly 8 MB inflated.
[[nodiscard]] std::string pngBehindTexts(std::string_view type, int chunks);

/// A WebP of 2 by 2 pixels followed by an unknown chunk of that size, which is left as a hole.
[[nodiscard]] CraftedPicture webpBeforeHugeChunk(std::uint32_t chunkBytes);

/// Files whose cost only shows once their reader is at work, and which no count beforehand can refuse: each
/// must end refused, as too large or as unreadable.
[[nodiscard]] std::vector<CraftedPicture> picturesThatOutgrowTheirReaders();

/// PDFs of a page each: a page tree that lists itself, forms nested 12 deep that each draw the one inside
/// 8 times, and 5 million rectangles.
[[nodiscard]] std::string pdfOfSelfListingPages();
[[nodiscard]] std::string pdfOfNestedForms(int depth, int copies);
[[nodiscard]] std::string pdfOfRectangles(int count);
[[nodiscard]] std::vector<CraftedPicture> hostileDocuments();

/// Writes it into the folder, and returns its path.
std::string writeCrafted(const TempFolder& folder, const CraftedPicture& picture);

} // namespace korvane::testing
