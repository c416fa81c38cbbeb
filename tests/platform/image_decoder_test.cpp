/*
 * Feeds the decoder pictures made in memory and compares a short text for each result. The fixture
 * writes the bytes to a file and decodes it; outline then reduces a picture to its size and four
 * colours, while failureOf keeps only the error message. Many files are small but claim or unpack
 * to something huge, so the tests tell a refusal for size from one for damage by the exact
 * message. The last tests cover the memory budget that decodes on several threads share, and
 * entries that are no image files.
 */
#include "platform/images/decode_budget.h"
#include "platform/images/image_decoder.h"

#include "support/crafted_pictures.h"
#include "support/pictures.h"
#include "support/process.h"
#include "support/qt_testing.h"

#include <QImageWriter>
#include <QtEndian>

#include <libheif/heif.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::string_literals;

/// The encoder that makes these tests' HEIC files leaks. The application only decodes, with another library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265";
}

namespace korvane::platform {
namespace {

using testing::canvasOfOneTile;
using testing::encoded;
using testing::heic;
using testing::progressiveJpeg;
using testing::quarters;

const QString damaged = u"The image is damaged or incomplete."_s;
const QString tooLarge = u"The image is too large."_s;
const QString unreadable = u"This image couldn’t be read."_s;

// Gives the bytes as they lie in memory, so callers first convert the number to the byte order of
// the file format.
std::string bytesOf(auto number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

/// The size, and the colours of the quarters in reading order: "100x50 RGBW".
std::string outline(const Result<QImage>& image) {
    if (!image) {
        return image.error().text.toStdString();
    }
    std::string text = std::to_string(image->width()) + "x" + std::to_string(image->height()) + " ";
    for (const int y : {1, 3}) {
        for (const int x : {1, 3}) {
            // Samples the middle of each quarter, away from the edges that scaling or compression
            // blurs.
            const QRgb pixel = image->pixel(image->width() * x / 4, image->height() * y / 4);
            // Each channel counts as on from 128, which allows for lossy formats. Red at 255, 0, 0
            // gives index 4, R; white gives 4 + 2 + 1 = 7, W.
            text += "KBGCRMYW"[qRed(pixel) / 128 * 4 + qGreen(pixel) / 128 * 2 + qBlue(pixel) / 128];
        }
    }
    return text;
}

/// Qt writes no GIF. This is a white one of 100 by 50, with the code table cleared before each pixel.
std::string whiteGif() {
    std::string gif =
        "GIF89a\x64\0\x32\0\xf6\0\0"s + std::string(3 * 128, '\xff') + ",\0\0\0\0\x64\0\x32\0\0\x07"s;
    for (int pixel = 0; pixel < 100 * 50; ++pixel) {
        // A block of two bytes: the clear code 128, then colour 1 for the pixel. Clearing each
        // time keeps the codes at 8 bits, so that each fills one byte and no bits need packing.
        gif += "\x02\x80\x01";
    }
    return gif + "\x01\x81\0;"s;
}

std::string pngChunk(const std::string& typeAndData) {
    const auto size = static_cast<quint32>(typeAndData.size());
    const auto checksum = ::crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), size);
    // The length leaves out the four letters of the type, while the checksum covers them, so the
    // caller passes both in one string.
    return bytesOf(qToBigEndian(size - 4)) + typeAndData +
           bytesOf(qToBigEndian(static_cast<quint32>(checksum)));
}

/// 5000 by 5000 in one strip, with 100 samples for each pixel and next to no data.
std::string deepTiff() {
    const std::vector<std::pair<quint16, quint32>> fields{{256, 5000},  {257, 5000}, {258, 8},
                                                          {259, 32773}, {262, 2},    {273, 200},
                                                          {277, 100},   {278, 5000}, {279, 100}};
    std::string tiff = "II*\0\x08\0\0\0"s + bytesOf(qToLittleEndian(static_cast<quint16>(fields.size())));
    for (const auto& [tag, value] : fields) {
        tiff += bytesOf(qToLittleEndian(tag)) + "\x04\0\x01\0\0\0"s + bytesOf(qToLittleEndian(value));
    }
    // The nine entries of 12 bytes end at 10 + 108 = 118. The zeros that follow end the list of
    // directories and fill the strip, which lies at 200 and is 100 bytes long.
    tiff.resize(300);
    return tiff;
}

/// The picture with the container saying 64 by 64 wherever it gives a size.
std::string claimingToBeSmall(bool av1) {
    std::string heif = testing::largeFlatHeif(av1);
    const std::string side = bytesOf(qToBigEndian<quint32>(64));
    for (auto box = heif.find("ispe"); box != std::string::npos; box = heif.find("ispe", box + 1)) {
        // Width and height follow the four letters and four bytes of version and flags, hence the
        // 8. The coded picture inside keeps its true size.
        heif.replace(box + 8, 8, side + side);
    }
    return heif;
}

/// Also checks that no decoder prints anything.
class ImageDecoder : public ::testing::Test {
protected:
    void SetUp() override { ::testing::internal::CaptureStderr(); }
    void TearDown() override { EXPECT_EQ(::testing::internal::GetCapturedStderr(), ""); }

    Result<QImage> decode(const std::string& bytes, int longestSide = 100) {
        // One name serves every format, so the extension is often wrong and only the contents can
        // tell the format. Its byte 0xff would be lost if the path went through a QString.
        return decodeImage(FilePath(folder.write("not UTF-8 \xff.jpg", bytes)), longestSide);
    }
    QString failureOf(const std::string& bytes) {
        const auto image = decode(bytes);
        return image ? QString() : image.error().text;
    }

    testing::TempFolder folder;
};

TEST(ImageExtension, FollowsTheMimeDatabase) {
    for (const char* name :
         {"a.jpg", "a.JPEG", "b.txt.png", "a.heic", "a.webp", "a.Tif", "a.cr2", "\xff.gif"}) {
        EXPECT_TRUE(hasImageExtension(FilePath("/missing") / name)) << name;
    }
    for (const char* name : {"jpg", ".png", "a.", "a.jpg.txt", "a.pdf", "a.mov", "a.gz", "a.png/b"}) {
        EXPECT_FALSE(hasImageExtension(FilePath("/missing") / name)) << name;
    }
}

TEST_F(ImageDecoder, ReadsEachFormatByItsContentsAndOnlyShrinks) {
    for (const char* format : {"jpeg", "png", "webp", "tiff", "bmp"}) {
        EXPECT_EQ(outline(decode(encoded(quarters(), format))), "100x50 RGBW") << format;
        EXPECT_EQ(outline(decode(encoded(quarters(), format), 1000)), "400x200 RGBW") << format;
    }
    EXPECT_EQ(outline(decode(heic(quarters()))), "100x50 RGBW");
    EXPECT_EQ(outline(decode(whiteGif())), "100x50 WWWW");
    // Scaled to a tenth, the height of 1 would come to 0; it has to stay at least 1.
    EXPECT_EQ(outline(decode(encoded(quarters().copy(0, 0, 200, 1), "png"), 20)), "20x1 RRRR");
}

TEST_F(ImageDecoder, AppliesEveryOrientationOnce) {
    // The entries follow orientations 1 to 8. For 6, the lower left quarter B moves to the upper
    // left, giving BRWG; turned twice, it would come out as WBGR at 100x50, like orientation 3.
    const std::array expected{"100x50 RGBW", "100x50 GRWB", "100x50 WBGR", "100x50 BWRG",
                              "50x100 RBGW", "50x100 BRWG", "50x100 WGBR", "50x100 GWRB"};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string jpeg = testing::withOrientation(encoded(quarters(), "jpeg"), orientation);
        EXPECT_EQ(outline(decode(jpeg)), expected.at(orientation - 1)) << orientation;
    }
    // Behind other metadata in markers of the same kind, and before more of it.
    const std::string other = "\xff\xe1\0\x0ahttp:xmp"s;
    std::string jpeg = testing::withOrientation(encoded(quarters(), "jpeg"), 6);
    // Offset 2 is just behind the start marker. The length of 10 given in the inserted segment
    // counts its own two bytes and the eight of text.
    jpeg.insert(2, other);
    EXPECT_EQ(outline(decode(jpeg.insert(jpeg.find("\xff\xdb"), other))), "50x100 BRWG");

    const std::string exif = testing::exifData(6);
    std::string png = encoded(quarters(), "png");
    // The end chunk takes the last 12 bytes, for length, type and checksum without data, and other
    // chunks have to stand before it.
    png.insert(png.size() - 12, pngChunk("eXIf" + exif));
    std::string webp = encoded(quarters(), "webp") + "EXIF" + bytesOf(qToLittleEndian<quint32>(26)) + exif;
    // The size in the header counts all but the first 8 bytes, so it has to be set anew once the
    // chunk is added.
    webp.replace(4, 4, bytesOf(qToLittleEndian(static_cast<quint32>(webp.size() - 8))));
    QImageWriter tiff(QString::fromStdString(folder / "turned.tiff"));
    tiff.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(tiff.write(quarters()));
    for (const std::string& file :
         {png, webp, testing::readFile(folder / "turned.tiff"), heic(quarters(), 6)}) {
        EXPECT_EQ(outline(decode(file)), "50x100 BRWG") << file.substr(0, 12);
    }
}

TEST_F(ImageDecoder, PutsTransparencyOnALightBackground) {
    QImage hiddenRed(200, 200, QImage::Format_ARGB32);
    // Red without opacity: outline ignores alpha, so merely dropping the alpha channel would give
    // RRRR.
    hiddenRed.fill(qRgba(255, 0, 0, 0));
    for (const char* format : {"png", "webp", "tiff"}) {
        const auto image = decode(encoded(hiddenRed, format));
        ASSERT_EQ(outline(image), "100x100 WWWW") << format;
        EXPECT_FALSE(image->hasAlphaChannel());
    }
}

TEST_F(ImageDecoder, RefusesTruncatedFiles) {
    const QImage photo = testing::scene(1);
    for (const std::string& file :
         {encoded(photo, "jpeg"), progressiveJpeg(photo), encoded(photo, "png"), encoded(photo, "webp"),
          encoded(photo, "tiff"), encoded(photo, "bmp"), heic(photo), whiteGif()}) {
        for (const std::size_t size : {std::size_t{20}, file.size() / 2, file.size() * 9 / 10}) {
            EXPECT_EQ(failureOf(file.substr(0, size)), damaged) << size << " bytes of " << file.substr(0, 12);
        }
    }
    const std::string jpeg = encoded(photo, "jpeg");
    // An end marker does not make the file whole: the second half of its data is still lacking.
    EXPECT_EQ(failureOf(jpeg.substr(0, jpeg.size() / 2) + "\xff\xd9"), damaged);
    const std::string progressive = progressiveJpeg(photo);
    // Cut just before its last scan, the file ends between two whole segments and lacks only
    // detail, yet it has to be refused.
    EXPECT_EQ(failureOf(progressive.substr(0, progressive.rfind("\xff\xda"))), damaged) << "a scan short";
}

TEST_F(ImageDecoder, ReadsAWholeJpegWithoutItsEndMarker) {
    for (const std::string& jpeg : {encoded(quarters(), "jpeg"), progressiveJpeg(quarters())}) {
        ASSERT_TRUE(jpeg.ends_with("\xff\xd9"));
        EXPECT_EQ(outline(decode(jpeg.substr(0, jpeg.size() - 2))), "100x50 RGBW");
    }
}

TEST_F(ImageDecoder, RefusesEnormousDimensions) {
    const std::string side = bytesOf(qToBigEndian<quint32>(60'000));
    std::string png = encoded(quarters(), "png");
    // The header chunk takes 25 bytes from offset 8. The five bytes behind the two sides are kept,
    // and pngChunk adds a matching checksum, so that the refusal is for the size and not for a
    // broken chunk.
    png.replace(8, 25, pngChunk("IHDR" + side + side + png.substr(24, 5)));
    EXPECT_EQ(failureOf(png), tooLarge);

    std::string jpeg = encoded(quarters(), "jpeg");
    const std::size_t frame = jpeg.find("\xff\xc0");
    // Height and width have 16 bits each here, so the lower half of the 32-bit number is used;
    // 60,000 still fits.
    jpeg.replace(frame + 5, 4, side.substr(2) + side.substr(2));
    EXPECT_EQ(failureOf(jpeg), tooLarge); // Its few bytes cannot code so many blocks.
    jpeg[frame + 1] = '\xc2';
    EXPECT_EQ(failureOf(jpeg), tooLarge);

    const std::string bmpSide = bytesOf(qToLittleEndian<quint32>(16'000));
    EXPECT_EQ(failureOf(encoded(quarters(), "bmp").replace(18, 8, bmpSide + bmpSide)), tooLarge);

    EXPECT_EQ(failureOf(deepTiff()), tooLarge);

    for (const bool av1 : {true, false}) {
        EXPECT_EQ(failureOf(claimingToBeSmall(av1)), tooLarge) << av1;
    }
}

TEST_F(ImageDecoder, RefusesACanvasTooLargeBeforeDecodingItsTiles) {
    for (const auto compression : {heif_compression_HEVC, heif_compression_AV1}) {
        if (heif_have_encoder_for_format(compression) == 0) {
            GTEST_SKIP() << "libheif has no encoder for format " << compression << " here";
        }
        const bool av1 = compression == heif_compression_AV1;
        for (const std::string_view derived : {"grid", "iovl"}) {
            const std::string what = std::string(derived) + " of format " + std::to_string(compression);
            // At 64 the crafted file is readable, so the refusals for larger sides are for the
            // canvas it describes.
            EXPECT_EQ(outline(decode(canvasOfOneTile(derived, av1, 64))), "64x64 RGBW") << what;
            EXPECT_EQ(failureOf(canvasOfOneTile(derived, av1, 12'000)), tooLarge) << what;
            // Fits an unsigned 32-bit number but not a signed one.
            EXPECT_EQ(failureOf(canvasOfOneTile(derived, av1, 4'000'000'000)), tooLarge) << what;
            // Whatever of the description cannot be read is not taken on trust.
            EXPECT_EQ(failureOf(canvasOfOneTile(derived, av1, 64, testing::Description::inTwoExtents)),
                      tooLarge)
                << what;
            EXPECT_EQ(failureOf(canvasOfOneTile(derived, av1, 64, testing::Description::afterHugeMeta)),
                      tooLarge)
                << what;
        }
    }
}

TEST_F(ImageDecoder, ReadsCraftedFilesOfASmallSize) {
    // So that the large ones are refused for their size, not for a fault of their own.
    const std::vector<std::pair<std::string, std::string>> files{
        {testing::flatTiff(100, 50, 50, 3), "100x50 KKKK"},
        {testing::flatTiff(100, 50, 50, 4), "100x50 WWWW"},
        {testing::flatTiff(100, 50, 16, 4, 16), "100x50 WWWW"},
        {testing::flatLosslessWebp(100, 50), "100x50 KKKK"},
        {testing::gifOfOnePixel(1), "1x1 KKKK"},
        {testing::flatJpeg(100, 50, 3, false), "100x50 WWWW"},
        {testing::flatJpeg(100, 50, 3, true), "100x50 WWWW"},
        {testing::withScanRepeated(progressiveJpeg(quarters()), 0), "100x50 RGBW"},
    };
    for (const auto& [file, expected] : files) {
        EXPECT_EQ(outline(decode(file)), expected) << file.substr(0, 12);
    }
    EXPECT_TRUE(decode(testing::arithmeticJpeg(16)));
}

TEST_F(ImageDecoder, RefusesWhatWouldCostFarMoreThanTheFileHolds) {
    for (const testing::CraftedPicture& picture : testing::hostilePictures()) {
        EXPECT_EQ(failureOf(picture.bytes), tooLarge) << picture.name;
    }
}

/// What this process holds at its peak since the last call, with the most that any of its ended children
/// held.
std::int64_t peakBytesWithChildren() {
    std::ifstream status("/proc/self/status");
    std::int64_t peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            peak = std::stoll(line.substr(6)) << 10;
        }
    }
    // Writing 5 resets the peak of this process to what it holds now, so the peak has to be read
    // before. That of the children cannot be reset, so earlier ones count in every call.
    std::ofstream("/proc/self/clear_refs") << '5';
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    return peak + (std::int64_t{children.ru_maxrss} << 10);
}

TEST_F(ImageDecoder, EndsWhatOutgrowsItsReaderBoundedOrRefused) {
    const std::vector<testing::CraftedPicture> pictures = testing::picturesThatOutgrowTheirReaders();
    for (const testing::CraftedPicture& picture : pictures) {
        testing::writeCrafted(folder, picture);
    }
    // Starts the measurement after the files are made, so that memory needed only for making them
    // is not in the result.
    std::ignore = peakBytesWithChildren();
    // On a thread of its own, whose helper ends with it and is then counted among the children.
    std::jthread([&] {
        for (const testing::CraftedPicture& picture : pictures) {
            const auto image = decodeImage(FilePath(folder / picture.name), 240);
            if (picture.name.ends_with(".png")) {
                EXPECT_EQ(outline(image), "1x1 RRRR") << "its texts are passed over";
            } else {
                EXPECT_THAT(image ? QString() : image.error().text, ::testing::AnyOf(tooLarge, unreadable))
                    << picture.name;
            }
        }
    }).join();
    // Sanitizers take much memory of their own, so the bound of 320 MiB is checked only without
    // them. It covers the peak of this process and of its largest child together.
    if (!testing::sanitized) {
        EXPECT_LE(peakBytesWithChildren(), std::int64_t{320} << 20);
    }
}

TEST_F(ImageDecoder, ReadsLargePhotographsWhole) {
    const QImage photo = testing::scene(2, {6000, 4000});
    for (const std::string& file :
         {encoded(photo, "jpeg"), progressiveJpeg(photo), encoded(photo, "png"), encoded(photo, "tiff")}) {
        // 4000 x 256 / 6000 is 170.67, cut to 170. The colours depend on the scene and are left
        // out of the comparison.
        EXPECT_EQ(outline(decode(file, 256)).substr(0, 8), "256x170 ") << file.substr(0, 12);
    }
    // Flat, the fewest bytes for the most work that a real encoder writes.
    QImage grey(6000, 4000, QImage::Format_RGB32);
    // Qt::gray is above 128 in each channel and so reads as W in the outline.
    grey.fill(Qt::gray);
    EXPECT_EQ(outline(decode(progressiveJpeg(grey), 256)), "256x170 WWWW");
    // Too large to be unpacked whole, but the format can be unpacked at a half.
    EXPECT_EQ(outline(decode(testing::flatJpeg(9'000, 9'000, 1, false), 9'000)), "4500x4500 WWWW");
}

TEST(DecodeBudget, NeverLendsMoreThanItHas) {
    constexpr std::int64_t total = images::DecodeBudget::totalBytes;
    images::DecodeBudget enormous(256);
    EXPECT_EQ(enormous.claim(1, 1, total).error().text, tooLarge);

    std::atomic<std::int64_t> held = 0;
    std::atomic<std::int64_t> most = 0;
    {
        std::vector<std::jthread> decodes;
        for (int decode = 0; decode < 8; ++decode) {
            decodes.emplace_back([&] {
                for (int round = 0; round < 50; ++round) {
                    images::DecodeBudget budget(1);
                    // If this comes to two fifths of the total, two decodes fit at once and a
                    // third has to wait, since 6/5 would exceed it. No claim may fail for lack of
                    // room.
                    const std::int64_t bytes = budget.bytesFor(1, 1, total * 2 / 5);
                    ASSERT_TRUE(budget.claim(1, 1, total * 2 / 5));
                    const std::int64_t now = held += bytes;
                    // Raises the maximum without a lock: a failed exchange loads the current value
                    // into seen, and the loop ends once that is at least now.
                    for (std::int64_t seen = most; seen < now && !most.compare_exchange_weak(seen, now);) {
                    }
                    std::this_thread::yield();
                    // Counted down before budget is destroyed at the end of the round. The other
                    // way round, another thread could claim the bytes while they still counted
                    // here, and most could exceed the total without any fault in the budget.
                    held -= bytes;
                }
            });
        }
    }
    EXPECT_LE(most, total);
}

TEST_F(ImageDecoder, RefusesWhatIsNoImageFile) {
    EXPECT_EQ(failureOf(""), u"The file is empty."_s);
    EXPECT_EQ(failureOf("<svg width='9' height='9'/>"),
              u"The file isn’t in an image format that Korvane can read."_s);

    // The target is a good picture, so only the link itself can be the reason for the refusal.
    std::filesystem::create_symlink(folder.write("real.png", encoded(quarters(), "png")),
                                    folder / "link.png");
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    for (const char* name : {"link.png", "pipe.png", "missing.png", "."}) {
        EXPECT_FALSE(decodeImage(FilePath(folder / name), 100)) << name;
    }
}

} // namespace
} // namespace korvane::platform
