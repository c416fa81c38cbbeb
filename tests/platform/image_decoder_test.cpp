#include "platform/images/image_decoder.h"

#include "support/pictures.h"
#include "support/qt_testing.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <libheif/heif.h>
#include <sys/stat.h>
#include <zlib.h>

using namespace Qt::StringLiterals;
using namespace std::string_literals;

/// The encoder that makes these tests' HEIC files leaks. The application only decodes, with another library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libx265";
}

namespace korvane::platform {
namespace {

using testing::encoded;

const QString damaged = u"The image is damaged or incomplete."_s;
const QString tooLarge = u"The image is too large."_s;

std::string bytesOf(auto number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

/// Red, green, blue and white quarters in reading order.
QImage quarters() {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 200, 100, Qt::red);
    painter.fillRect(200, 0, 200, 100, Qt::green);
    painter.fillRect(0, 100, 200, 100, Qt::blue);
    return image;
}

/// The size, and the colours of the quarters in reading order: "100x50 RGBW".
std::string outline(const Result<QImage>& image) {
    if (!image) {
        return image.error().text.toStdString();
    }
    std::string text = std::to_string(image->width()) + "x" + std::to_string(image->height()) + " ";
    for (const int y : {1, 3}) {
        for (const int x : {1, 3}) {
            const QRgb pixel = image->pixel(image->width() * x / 4, image->height() * y / 4);
            text += "KBGCRMYW"[qRed(pixel) / 128 * 4 + qGreen(pixel) / 128 * 2 + qBlue(pixel) / 128];
        }
    }
    return text;
}

std::string progressiveJpeg(const QImage& image) {
    QBuffer file;
    QImageWriter writer(&file, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image)) {
        throw std::runtime_error("Qt cannot write a progressive JPEG");
    }
    return file.data().toStdString();
}

/// As a phone writes it: the orientation is both in the container and in the Exif data.
std::string heic(const QImage& source, int orientation = 1,
                 heif_compression_format compression = heif_compression_HEVC, bool withExif = true) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uchar* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y) {
        std::copy_n(rgb.scanLine(y), rgb.width() * 3, pixels + y * stride);
    }

    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, compression, &encoder);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = static_cast<heif_orientation>(orientation);
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, options, &handle);
    if (withExif) {
        const std::string exif = testing::exifData(orientation);
        heif_context_add_exif_metadata(context, handle, exif.data(), static_cast<int>(exif.size()));
    }
    const testing::TempFolder folder;
    heif_context_write_to_file(context, (folder / "photo").c_str());

    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return testing::readFile(folder / "photo");
}

/// Qt writes no GIF. This is a white one of 100 by 50, with the code table cleared before each pixel.
std::string whiteGif() {
    std::string gif =
        "GIF89a\x64\0\x32\0\xf6\0\0"s + std::string(3 * 128, '\xff') + ",\0\0\0\0\x64\0\x32\0\0\x07"s;
    for (int pixel = 0; pixel < 100 * 50; ++pixel) {
        gif += "\x02\x80\x01";
    }
    return gif + "\x01\x81\0;"s;
}

std::string pngChunk(const std::string& typeAndData) {
    const auto size = static_cast<quint32>(typeAndData.size());
    const auto checksum = ::crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), size);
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
    tiff.resize(300);
    return tiff;
}

/// Flat grey of 12000 by 12000 as libheif encodes it, in AV1 and in HEVC, packed by qCompress.
const char* const bigAvif =
    "AAAGtXjaY2BgkEkrqSxILMtMYwACEJ2bmWaYm5kI4r/KTS1JZIAAxYyUnCIom6EgM7mEAQ3wFWSW5IJZjECslJmTnwziuDgA+Yxg"
    "YT4IzcDAuhxIKGdm5qXB1YsCOalMUF5imYEhiJmVWVBUAKS9MwuS84G0cHJ+TlFeck4FAxMQsjUAhXgSywydG+V5QMpFMosLUiE2"
    "6D2AYAaBgsyKTJAIMwcHB5ASzyzIhXkJ6C6WxibmFqCD1uemJJYIMXBxyH/Pu7+7vpHDaAa3AJ+D/f//RxgYIr/ybZGW3tWZ6Mqd"
    "3rs0TMW0/fA+ySfsk46731jjdsPr2GeZuv5Vf+cW75hbnzWxc0X34V9rwtbaTD89neu91JFicVZOxQCGhxm/1u9krjz9aW+vaJDM"
    "89tPf158olq1emgaHUqs0Zt8OvtLV6o9cAy5L8xkVLt0+9+LsiFdViIi+aYuj35GfHaQWM4eonJIs9/rwPp7FaPhPBrOwymcQ2ng"
    "4md8F4aWsdQO2hkBAH94BDE=";
const char* const bigHeic =
    "AAB/gnja7dY9axRBAMbxmV1zHImYEBJRUDARIaAIAT/AqYefQQWV426PG7hNxrj40oSTBMsgsVRE0ELMKYISxOoUK7ESCwsLK60E"
    "GyFF5Jy9O1OksbJ4yH+Ynffd+e2wO7vGmAP17IZvJK5qQkhdfTYvp65SN8aeTJOsYvphqlFrLgzKxrtqZraFPd5laa9kwzHtmvO9"
    "S5ZLoW57zUk/N2bxYEgOOzdX3xo/GSpJNKg1rlZn8+Ib5xd8yB86X50P+bXQcdrGfmvO7k+z+Xtjw5jR+FA4cV/J7rbdbj4gNrfz"
    "JMTu66g0FTqPnrJ2W88Dc+GtGXl1bu7O6uq3Titv6yXL02F8oWw7l5fGwywT7opP+hMe/9o/zJh3113eEheLxZDtdT79u1ThfuOb"
    "0VK4zyNprRIWanH/jG2PlS4WXzx/9nRt7YliaD0+//3HymDlNOLwWSlubOL3UuB2S4m7LqQdndGxXurIWO2IDvWuDvWXDDU6o0O9"
    "pUNd1/nCRjrUcR1qXYd6X4f6UYa6a0KHWtahZjrURzrULzLUIZ3XauiYDrWpQ72nQ32nQxXaATZlqAWdzapwQoda06E2oe5s6rIO"
    "Ved/tdCGChXqDqa+hApVhPoJ6n+gfoDKswoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSo"
    "UKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQr1X3H48x+QCtJc";

/// The picture with the container saying 64 by 64 wherever it gives a size.
std::string claimingToBeSmall(const char* packed) {
    std::string heif = qUncompress(QByteArray::fromBase64(packed)).toStdString();
    const std::string side = bytesOf(qToBigEndian<quint32>(64));
    for (auto box = heif.find("ispe"); box != std::string::npos; box = heif.find("ispe", box + 1)) {
        heif.replace(box + 8, 8, side + side);
    }
    return heif;
}

std::string box(std::string_view type, const std::string& body) {
    return bytesOf(qToBigEndian(static_cast<quint32>(body.size() + 8))) + std::string(type) + body;
}

std::string fullBox(std::string_view type, quint8 version, const std::string& body) {
    return box(type, std::string(1, static_cast<char>(version)) + "\0\0\0"s + body);
}

/// The box of that type as it stands in the file, header and all.
std::string boxIn(const std::string& file, std::string_view type) {
    const std::size_t start = file.find(type) - 4;
    return file.substr(start, qFromBigEndian<quint32>(file.data() + start));
}

/// One tile of 64 by 64, encoded by libheif, that a grid or an overlay ("iovl") puts on a canvas of
/// `side` by `side`, while the derived image's own size says 64 by 64.
std::string canvasOfOneTile(std::string_view derived, heif_compression_format compression, quint32 side) {
    const bool av1 = compression == heif_compression_AV1;
    const std::string tile = heic(quarters().scaled(64, 64), 1, compression, /*withExif=*/false);
    const std::string tileData = boxIn(tile, "mdat").substr(8);
    const auto u16 = [](quint16 number) { return bytesOf(qToBigEndian(number)); };
    const auto u32 = [](std::size_t number) { return bytesOf(qToBigEndian(static_cast<quint32>(number))); };

    // Version 0, with fields of 32 bits.
    std::string description = "\0\x01"s;
    description += derived == "grid" ? "\0\0"s : std::string(8, '\0');
    description += u32(side) + u32(side);
    description += derived == "grid" ? "" : u32(0) + u32(0);
    const std::string ispe = fullBox("ispe", 0, u32(64) + u32(64));
    const auto entry = [&](quint16 id, std::string_view type) {
        return fullBox("infe", 2, u16(id) + u16(0) + std::string(type) + '\0');
    };
    const auto meta = [&](quint32 tileOffset) {
        return fullBox(
            "meta", 0,
            fullBox("hdlr", 0, std::string(4, '\0') + "pict" + std::string(13, '\0')) +
                fullBox("pitm", 0, u16(2)) +
                fullBox("iinf", 0, u16(2) + entry(1, av1 ? "av01" : "hvc1") + entry(2, derived)) +
                fullBox("iref", 0, box("dimg", u16(2) + u16(1) + u16(1))) +
                box("iprp",
                    box("ipco", boxIn(tile, av1 ? "av1C" : "hvcC") + ispe + ispe) +
                        fullBox("ipma", 0, u32(2) + u16(1) + "\x02\x81\x02"s + u16(2) + "\x01\x03"s)) +
                box("idat", description) +
                fullBox("iloc", 1,
                        "\x44\0"s + u16(2) + u16(1) + u16(0) + u16(0) + u16(1) + u32(tileOffset) +
                            u32(tileData.size()) + u16(2) + u16(1) + u16(0) + u16(1) + u32(0) +
                            u32(description.size())));
    };
    const std::string brand = av1 ? "avif" : "heic";
    const std::string ftyp = box("ftyp", brand + u32(0) + "mif1" + brand);
    const auto tileOffset = static_cast<quint32>(ftyp.size() + meta(0).size() + 8);
    return ftyp + meta(tileOffset) + box("mdat", tileData);
}

/// Also checks that no decoder prints anything.
class ImageDecoder : public ::testing::Test {
protected:
    void SetUp() override { ::testing::internal::CaptureStderr(); }
    void TearDown() override { EXPECT_EQ(::testing::internal::GetCapturedStderr(), ""); }

    Result<QImage> decode(const std::string& bytes, int longestSide = 100) {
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
    EXPECT_EQ(outline(decode(encoded(quarters().copy(0, 0, 200, 1), "png"), 20)), "20x1 RRRR");
}

TEST_F(ImageDecoder, AppliesEveryOrientationOnce) {
    const std::array expected{"100x50 RGBW", "100x50 GRWB", "100x50 WBGR", "100x50 BWRG",
                              "50x100 RBGW", "50x100 BRWG", "50x100 WGBR", "50x100 GWRB"};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string jpeg = testing::withOrientation(encoded(quarters(), "jpeg"), orientation);
        EXPECT_EQ(outline(decode(jpeg)), expected.at(orientation - 1)) << orientation;
    }

    const std::string exif = testing::exifData(6);
    std::string png = encoded(quarters(), "png");
    png.insert(png.size() - 12, pngChunk("eXIf" + exif));
    std::string webp = encoded(quarters(), "webp") + "EXIF" + bytesOf(qToLittleEndian<quint32>(26)) + exif;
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
    EXPECT_EQ(failureOf(jpeg.substr(0, jpeg.size() / 2) + "\xff\xd9"), damaged);
    const std::string progressive = progressiveJpeg(photo);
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
    png.replace(8, 25, pngChunk("IHDR" + side + side + png.substr(24, 5)));
    EXPECT_EQ(failureOf(png), tooLarge);

    std::string jpeg = encoded(quarters(), "jpeg");
    const std::size_t frame = jpeg.find("\xff\xc0");
    jpeg.replace(frame + 5, 4, side.substr(2) + side.substr(2));
    EXPECT_EQ(failureOf(jpeg), damaged);
    jpeg[frame + 1] = '\xc2'; // Progressive, which would be held in full.
    EXPECT_EQ(failureOf(jpeg), tooLarge);

    const std::string bmpSide = bytesOf(qToLittleEndian<quint32>(16'000));
    EXPECT_EQ(failureOf(encoded(quarters(), "bmp").replace(18, 8, bmpSide + bmpSide)), tooLarge);

    EXPECT_EQ(failureOf(deepTiff()), tooLarge);

    for (const char* heif : {bigAvif, bigHeic}) {
        EXPECT_EQ(failureOf(claimingToBeSmall(heif)), tooLarge) << heif;
    }
}

TEST_F(ImageDecoder, RefusesACanvasTooLargeBeforeDecodingItsTiles) {
    for (const auto compression : {heif_compression_HEVC, heif_compression_AV1}) {
        if (heif_have_encoder_for_format(compression) == 0) {
            GTEST_SKIP() << "libheif has no encoder for format " << compression << " here";
        }
        for (const std::string_view derived : {"grid", "iovl"}) {
            const std::string what = std::string(derived) + " of format " + std::to_string(compression);
            EXPECT_EQ(outline(decode(canvasOfOneTile(derived, compression, 64))), "64x64 RGBW") << what;
            EXPECT_EQ(failureOf(canvasOfOneTile(derived, compression, 12'000)), tooLarge) << what;
            EXPECT_EQ(failureOf(canvasOfOneTile(derived, compression, 4'000'000'000)), tooLarge) << what;
        }
    }
}

TEST_F(ImageDecoder, RefusesWhatIsNoImageFile) {
    EXPECT_EQ(failureOf(""), u"The file is empty."_s);
    EXPECT_EQ(failureOf("<svg width='9' height='9'/>"),
              u"The file isn’t in an image format that Korvane can read."_s);

    std::filesystem::create_symlink(folder.write("real.png", encoded(quarters(), "png")),
                                    folder / "link.png");
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    for (const char* name : {"link.png", "pipe.png", "missing.png", "."}) {
        EXPECT_FALSE(decodeImage(FilePath(folder / name), 100)) << name;
    }
}

} // namespace
} // namespace korvane::platform
