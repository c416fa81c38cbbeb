#include "support/crafted_pictures.h"

#include "support/pictures.h"
#include "support/temp_folder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <libheif/heif.h>
#include <zlib.h>

#include <bit>
#include <filesystem>
#include <stdexcept>

using namespace std::string_literals;

namespace korvane::testing {
namespace {

std::string bytesOf(auto number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}
std::string u16(std::uint16_t number) {
    return bytesOf(qToBigEndian(number));
}
std::string u32(std::size_t number) {
    return bytesOf(qToBigEndian(static_cast<std::uint32_t>(number)));
}
std::string le16(std::size_t number) {
    return bytesOf(qToLittleEndian(static_cast<std::uint16_t>(number)));
}
std::string le32(std::size_t number) {
    return bytesOf(qToLittleEndian(static_cast<std::uint32_t>(number)));
}

std::string box(std::string_view type, const std::string& body) {
    return u32(body.size() + 8) + std::string(type) + body;
}

std::string fullBox(std::string_view type, quint8 version, const std::string& body) {
    return box(type, std::string(1, static_cast<char>(version)) + "\0\0\0"s + body);
}

/// The box of that type as it stands in the file, header and all.
std::string boxIn(const std::string& file, std::string_view type) {
    const std::size_t start = file.find(type) - 4;
    return file.substr(start, qFromBigEndian<quint32>(file.data() + start));
}

/// That many zero bytes, deflated in the zlib format, without ever holding them.
std::string deflatedZeros(std::size_t count) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::vector<Bytef> zeros(std::size_t{1} << 20);
    std::string out;
    std::vector<Bytef> chunk(std::size_t{1} << 16);
    for (bool last = false; !last;) {
        const std::size_t now = std::min(count, zeros.size());
        count -= now;
        last = count == 0;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(now);
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

/// Flat grey of 12000 by 12000 as libheif encodes it, in AV1 and in HEVC, packed by qCompress.
const char* const largeAvif =
    "AAAGtXjaY2BgkEkrqSxILMtMYwACEJ2bmWaYm5kI4r/KTS1JZIAAxYyUnCIom6EgM7mEAQ3wFWSW5IJZjECslJmTnwziuDgA+Yxg"
    "YT4IzcDAuhxIKGdm5qXB1YsCOalMUF5imYEhiJmVWVBUAKS9MwuS84G0cHJ+TlFeck4FAxMQsjUAhXgSywydG+V5QMpFMosLUiE2"
    "6D2AYAaBgsyKTJAIMwcHB5ASzyzIhXkJ6C6WxibmFqCD1uemJJYIMXBxyH/Pu7+7vpHDaAa3AJ+D/f//RxgYIr/ybZGW3tWZ6Mqd"
    "3rs0TMW0/fA+ySfsk46731jjdsPr2GeZuv5Vf+cW75hbnzWxc0X34V9rwtbaTD89neu91JFicVZOxQCGhxm/1u9krjz9aW+vaJDM"
    "89tPf158olq1emgaHUqs0Zt8OvtLV6o9cAy5L8xkVLt0+9+LsiFdViIi+aYuj35GfHaQWM4eonJIs9/rwPp7FaPhPBrOwymcQ2ng"
    "4md8F4aWsdQO2hkBAH94BDE=";
const char* const largeHeic =
    "AAB/gnja7dY9axRBAMbxmV1zHImYEBJRUDARIaAIAT/AqYefQQWV426PG7hNxrj40oSTBMsgsVRE0ELMKYISxOoUK7ESCwsLK60E"
    "GyFF5Jy9O1OksbJ4yH+Ynffd+e2wO7vGmAP17IZvJK5qQkhdfTYvp65SN8aeTJOsYvphqlFrLgzKxrtqZraFPd5laa9kwzHtmvO9"
    "S5ZLoW57zUk/N2bxYEgOOzdX3xo/GSpJNKg1rlZn8+Ib5xd8yB86X50P+bXQcdrGfmvO7k+z+Xtjw5jR+FA4cV/J7rbdbj4gNrfz"
    "JMTu66g0FTqPnrJ2W88Dc+GtGXl1bu7O6uq3Titv6yXL02F8oWw7l5fGwywT7opP+hMe/9o/zJh3113eEheLxZDtdT79u1ThfuOb"
    "0VK4zyNprRIWanH/jG2PlS4WXzx/9nRt7YliaD0+//3HymDlNOLwWSlubOL3UuB2S4m7LqQdndGxXurIWO2IDvWuDvWXDDU6o0O9"
    "pUNd1/nCRjrUcR1qXYd6X4f6UYa6a0KHWtahZjrURzrULzLUIZ3XauiYDrWpQ72nQ32nQxXaATZlqAWdzapwQoda06E2oe5s6rIO"
    "Ved/tdCGChXqDqa+hApVhPoJ6n+gfoDKswoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSo"
    "UKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQoVKlSoUKFChQr1X3H48x+QCtJc";

/// Bits from the lowest up, as WebP's lossless format and GIF's codes are written.
class LowBitsFirst {
public:
    void put(std::uint32_t value, int count) {
        for (int bit = 0; bit < count; ++bit, ++used_) {
            if (used_ % 8 == 0) {
                bytes_ += '\0';
            }
            bytes_.back() = static_cast<char>(bytes_.back() | (((value >> bit) & 1) << (used_ % 8)));
        }
    }
    [[nodiscard]] const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int used_ = 0;
};

/// Bits from the highest down, with a zero byte after each 0xff, as JPEG's entropy-coded data is written.
class JpegBits {
public:
    void put(std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((value >> bit) & 1));
            if (++used_ == 8) {
                flush();
            }
        }
    }
    /// Ends the data, the last byte filled with ones.
    std::string finish() {
        while (used_ != 0) {
            put(1, 1);
        }
        return std::move(bytes_);
    }

private:
    void flush() {
        bytes_ += static_cast<char>(byte_);
        if (byte_ == 0xff) {
            bytes_ += '\0';
        }
        byte_ = 0;
        used_ = 0;
    }
    std::string bytes_;
    std::uint8_t byte_ = 0;
    int used_ = 0;
};

} // namespace

std::string progressiveJpeg(const QImage& image) {
    QBuffer file;
    QImageWriter writer(&file, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image)) {
        throw std::runtime_error("Qt cannot write a progressive JPEG");
    }
    return file.data().toStdString();
}

QImage quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    return image;
}

std::string heic(const QImage& source, int orientation, bool av1, bool withExif) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uchar* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y) {
        std::copy_n(rgb.scanLine(y), rgb.width() * 3, pixels + static_cast<std::ptrdiff_t>(y) * stride);
    }

    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, av1 ? heif_compression_AV1 : heif_compression_HEVC,
                                        &encoder);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = static_cast<heif_orientation>(orientation);
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, options, &handle);
    if (withExif) {
        const std::string exif = exifData(orientation);
        heif_context_add_exif_metadata(context, handle, exif.data(), static_cast<int>(exif.size()));
    }
    const TempFolder folder;
    heif_context_write_to_file(context, (folder / "photo").c_str());

    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return readFile(folder / "photo");
}

std::string canvasOfOneTile(std::string_view derived, bool av1, std::uint32_t side, Description layout) {
    const std::string tile = heic(quarters(64, 64), 1, av1, /*withExif=*/false);
    const std::string tileData = boxIn(tile, "mdat").substr(8);

    // Version 0, with fields of 32 bits.
    std::string description = "\0\x01"s;
    description += derived == "grid" ? "\0\0"s : std::string(8, '\0');
    description += u32(side) + u32(side);
    description += derived == "grid" ? "" : u32(0) + u32(0);
    // In two extents, its second half comes first.
    const std::size_t half = description.size() / 2;
    const bool split = layout == Description::inTwoExtents;
    const std::string stored = split ? description.substr(half) + description.substr(0, half) : description;
    const std::string extents =
        split ? u16(2) + u32(description.size() - half) + u32(half) + u32(0) + u32(description.size() - half)
              : u16(1) + u32(0) + u32(description.size());
    const std::string padding =
        layout == Description::afterHugeMeta ? box("free", std::string(16'000'000, '\0')) : "";

    const std::string ispe = fullBox("ispe", 0, u32(64) + u32(64));
    const auto entry = [&](quint16 id, std::string_view type) {
        return fullBox("infe", 2, u16(id) + u16(0) + std::string(type) + '\0');
    };
    const auto meta = [&](std::size_t tileOffset) {
        return fullBox(
            "meta", 0,
            fullBox("hdlr", 0, std::string(4, '\0') + "pict" + std::string(13, '\0')) +
                fullBox("pitm", 0, u16(2)) +
                fullBox("iinf", 0, u16(2) + entry(1, av1 ? "av01" : "hvc1") + entry(2, derived)) +
                fullBox("iref", 0, box("dimg", u16(2) + u16(1) + u16(1))) +
                box("iprp",
                    box("ipco", boxIn(tile, av1 ? "av1C" : "hvcC") + ispe + ispe) +
                        fullBox("ipma", 0, u32(2) + u16(1) + "\x02\x81\x02"s + u16(2) + "\x01\x03"s)) +
                box("idat", stored) +
                fullBox("iloc", 1,
                        "\x44\0"s + u16(2) + u16(1) + u16(0) + u16(0) + u16(1) + u32(tileOffset) +
                            u32(tileData.size()) + u16(2) + u16(1) + u16(0) + extents) +
                padding);
    };
    const std::string brand = av1 ? "avif" : "heic";
    const std::string ftyp = box("ftyp", brand + u32(0) + "mif1" + brand);
    const std::size_t tileOffset = ftyp.size() + meta(0).size() + 8;
    return ftyp + meta(tileOffset) + box("mdat", tileData);
}

std::string flatTiff(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip, int samples,
                     int bitsPerSample) {
    const std::size_t strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    const std::string strip = deflatedZeros(std::size_t{rowsPerStrip} * width *
                                            static_cast<std::size_t>(samples * bitsPerSample / 8));

    // Each field as tag, type (3 short, 4 long), count, and its value or where its values lie.
    struct Field {
        std::uint16_t tag;
        std::uint16_t type;
        std::string values;
    };
    std::string bits;
    for (int sample = 0; sample < samples; ++sample) {
        bits += le16(bitsPerSample);
    }
    std::string offsets;
    std::string counts;
    std::vector<Field> fields{{256, 4, le32(width)},
                              {257, 4, le32(height)},
                              {258, 3, bits},
                              {259, 3, le16(8)},
                              {262, 3, le16(samples >= 3 ? 2 : 1)},
                              {273, 4, ""},
                              {277, 3, le16(samples)},
                              {278, 4, le32(rowsPerStrip)},
                              {279, 4, ""},
                              {284, 3, le16(1)}};
    if (samples == 4) {
        fields.push_back({338, 3, le16(2)});
    }
    const std::size_t directorySize = 2 + fields.size() * 12 + 4;
    const std::size_t arraysAt = 8 + directorySize;
    // Values of more than 4 bytes lie after the directory.
    const std::size_t stripAt =
        arraysAt + (bits.size() > 4 ? bits.size() : 0) + (strips > 1 ? strips * 8 : 0);
    for (std::size_t index = 0; index < strips; ++index) {
        offsets += le32(stripAt);
        counts += le32(strip.size());
    }
    fields[5].values = offsets;
    fields[8].values = counts;

    std::string head = "II*\0"s + le32(8) + le16(fields.size());
    std::string arrays;
    for (const Field& field : fields) {
        const std::size_t size = field.type == 3 ? 2 : 4;
        head += le16(field.tag) + le16(field.type) + le32(field.values.size() / size);
        if (field.values.size() <= 4) {
            head += field.values + std::string(4 - field.values.size(), '\0');
        } else {
            head += le32(arraysAt + arrays.size());
            arrays += field.values;
        }
    }
    return head + le32(0) + arrays + strip;
}

std::string flatLosslessWebp(int width, int height) {
    LowBitsFirst bits;
    bits.put(0x2f, 8);
    bits.put(static_cast<std::uint32_t>(width - 1), 14);
    bits.put(static_cast<std::uint32_t>(height - 1), 14);
    bits.put(0, 1 + 3);     // No alpha, version 0.
    bits.put(0, 1 + 1 + 1); // No transform, no colour cache, one set of codes.
    // Codes of one symbol each, which take no bits: green, red and blue 0, alpha 255, and a distance.
    for (int code = 0; code < 5; ++code) {
        bits.put(1, 1);
        bits.put(0, 1);
        const bool alpha = code == 3;
        bits.put(alpha ? 1 : 0, 1);
        bits.put(alpha ? 0xff : 0, alpha ? 8 : 1);
    }
    std::string data = bits.bytes();
    if (data.size() % 2 != 0) {
        data += '\0';
    }
    const std::string chunk = "VP8L"s + le32(bits.bytes().size()) + data;
    return "RIFF"s + le32(chunk.size() + 4) + "WEBP" + chunk;
}

std::string gifOfOnePixel(int side) {
    LowBitsFirst codes;
    codes.put(4, 3); // Clear, the pixel, and the end.
    codes.put(0, 3);
    codes.put(5, 3);
    return "GIF89a"s + le16(side) + le16(side) + "\x80\0\0"s + "\0\0\0\xff\xff\xff"s + ",\0\0\0\0"s +
           le16(1) + le16(1) + "\0\x02"s + static_cast<char>(codes.bytes().size()) + codes.bytes() + "\0;"s;
}

std::string arithmeticJpeg(int side) {
    const std::string sideBytes = u16(static_cast<std::uint16_t>(side));
    return "\xff\xd8"s + "\xff\xdb\0\x43\0"s + std::string(64, '\x01') + "\xff\xc9\0\x0b\x08"s + sideBytes +
           sideBytes + "\x01\x01\x11\0"s + "\xff\xda\0\x08\x01\x01\0\0\x3f\0"s + std::string(29, '\0') +
           "\xff\xd9"s;
}

std::string flatJpeg(int width, int height, int components, bool progressive) {
    const auto marker = [](char type, const std::string& body) {
        return "\xff"s + type + u16(static_cast<std::uint16_t>(body.size() + 2)) + body;
    };
    std::string frame = "\x08"s + u16(static_cast<std::uint16_t>(height)) +
                        u16(static_cast<std::uint16_t>(width)) + static_cast<char>(components);
    for (int component = 1; component <= components; ++component) {
        frame += static_cast<char>(component) + "\x11\0"s;
    }
    // The only difference of the colour of a block is none, in one bit. Every other coefficient is left out
    // by runs of up to 32,767 blocks, whose 15 lengths have codes of 4 bits in their order.
    const std::string dcTable = "\x00"s + "\x01" + std::string(15, '\0') + '\0';
    std::string acTable = "\x10"s + "\0\0\0\x0f"s + std::string(12, '\0');
    for (int length = 0; length < 15; ++length) {
        acTable += static_cast<char>(length << 4);
    }
    std::string file = "\xff\xd8"s + marker('\xdb', "\0"s + std::string(64, '\x01')) +
                       marker(progressive ? '\xc2' : '\xc0', frame) + marker('\xc4', dcTable + acTable);

    const std::int64_t blocks = std::int64_t{(width + 7) / 8} * ((height + 7) / 8);
    std::string dcScan(1, static_cast<char>(components));
    for (int component = 1; component <= components; ++component) {
        dcScan += static_cast<char>(component) + "\x00"s;
    }
    if (!progressive) {
        // In one scan, each block has its colour and the end of its coefficients, the shortest run.
        JpegBits both;
        for (std::int64_t block = 0; block < blocks * components; ++block) {
            both.put(0, 1 + 4);
        }
        return file + marker('\xda', dcScan + "\0\x3f\0"s) + both.finish() + "\xff\xd9";
    }
    JpegBits dc;
    for (std::int64_t block = 0; block < blocks * components; ++block) {
        dc.put(0, 1);
    }
    file += marker('\xda', dcScan + "\0\0\0"s) + dc.finish();
    for (int component = 1; component <= components; ++component) {
        JpegBits ac;
        for (std::int64_t left = blocks; left > 0;) {
            const std::int64_t run = std::min<std::int64_t>(left, 32'767);
            const int length = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(run))) - 1;
            ac.put(static_cast<std::uint32_t>(length), 4);
            ac.put(static_cast<std::uint32_t>(run - (std::int64_t{1} << length)), length);
            left -= run;
        }
        file += marker('\xda', "\x01"s + static_cast<char>(component) + "\x00\x01\x3f\0"s) + ac.finish();
    }
    return file + "\xff\xd9";
}

std::string withScanRepeated(std::string jpeg, int times) {
    const std::size_t last = jpeg.rfind("\xff\xda");
    const std::string scan = jpeg.substr(last, jpeg.size() - 2 - last);
    std::string repeated;
    for (int time = 0; time < times; ++time) {
        repeated += scan;
    }
    return jpeg.insert(jpeg.size() - 2, repeated);
}

std::string largeFlatHeif(bool av1) {
    return qUncompress(QByteArray::fromBase64(av1 ? largeAvif : largeHeic)).toStdString();
}

std::string streamLargerThanItsContainer(bool av1) {
    const std::string small = heic(quarters(64, 64), 1, av1, /*withExif=*/false);
    const std::string large = largeFlatHeif(av1);
    std::string data = boxIn(large, "mdat").substr(8);
    if (!av1) {
        // The parameter sets of the large picture, as units of the stream, each after its size in 4 bytes.
        const std::string hvcC = boxIn(large, "hvcC").substr(8);
        std::string units;
        std::size_t at = 23;
        for (int arrays = static_cast<unsigned char>(hvcC[22]); arrays > 0; --arrays) {
            const int count = qFromBigEndian<quint16>(hvcC.data() + at + 1);
            at += 3;
            for (int unit = 0; unit < count; ++unit) {
                const std::size_t size = qFromBigEndian<quint16>(hvcC.data() + at);
                units += u32(size) + hvcC.substr(at + 2, size);
                at += 2 + size;
            }
        }
        data.insert(0, units);
    }
    std::string configuration = boxIn(small, av1 ? "av1C" : "hvcC");
    if (av1) {
        // The small picture's sequence header, repeated in its configuration, as a file may.
        const std::string stream = boxIn(small, "mdat").substr(8);
        std::string_view units = stream;
        while (!units.empty() && (units[0] >> 3 & 0x0f) != 1) {
            units.remove_prefix(2 + static_cast<unsigned char>(units[1]));
        }
        configuration = box("av1C", configuration.substr(8, 4) + std::string(units.substr(0, 2 + units[1])));
    }
    const std::string ispe = fullBox("ispe", 0, u32(64) + u32(64));
    const std::string entry = fullBox("infe", 2, u16(1) + u16(0) + (av1 ? "av01"s : "hvc1"s) + '\0');
    const auto meta = [&](std::size_t offset) {
        return fullBox("meta", 0,
                       fullBox("hdlr", 0, std::string(4, '\0') + "pict" + std::string(13, '\0')) +
                           fullBox("pitm", 0, u16(1)) + fullBox("iinf", 0, u16(1) + entry) +
                           box("iprp", box("ipco", configuration + ispe) +
                                           fullBox("ipma", 0, u32(1) + u16(1) + "\x02\x81\x02"s)) +
                           fullBox("iloc", 1,
                                   "\x44\0"s + u16(1) + u16(1) + u16(0) + u16(0) + u16(1) + u32(offset) +
                                       u32(data.size())));
    };
    const std::string brand = av1 ? "avif" : "heic";
    const std::string ftyp = box("ftyp", brand + u32(0) + "mif1" + brand);
    const std::size_t offset = ftyp.size() + meta(0).size() + 8;
    return ftyp + meta(offset) + box("mdat", data);
}

std::string pngBehindTexts(std::string_view type, int chunks) {
    const auto chunk = [](const std::string& typeAndData) {
        const auto checksum = ::crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()),
                                      static_cast<uInt>(typeAndData.size()));
        return u32(typeAndData.size() - 4) + typeAndData + u32(checksum);
    };
    // Just under the most that the library inflates of one chunk.
    const std::string text = deflatedZeros(7'900'000);
    const std::string keyword = "Comment"s + '\0';
    const std::string body = type == "iTXt" ? keyword + "\x01\0\0\0"s + text : keyword + '\0' + text;
    std::string png = "\x89PNG\r\n\x1a\n"s + chunk("IHDR"s + u32(1) + u32(1) + "\x08\x02\0\0\0"s);
    for (int copy = 0; copy < chunks; ++copy) {
        png += chunk(std::string(type) + body);
    }
    const std::string pixel = "\0\xff\0\0"s;
    uLongf size = compressBound(static_cast<uLong>(pixel.size()));
    std::string deflated(size, '\0');
    ::compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(pixel.data()),
               static_cast<uLong>(pixel.size()));
    deflated.resize(size);
    return png + chunk("IDAT" + deflated) + chunk("IEND");
}

CraftedPicture webpBeforeHugeChunk(std::uint32_t chunkBytes) {
    const std::string image = flatLosslessWebp(2, 2).substr(12);
    const std::string chunk = "JUNK"s + le32(chunkBytes);
    return {"huge-chunk.webp",
            "RIFF"s + le32(4 + image.size() + chunk.size() + chunkBytes) + "WEBP" + image + chunk,
            chunkBytes};
}

namespace {

/// Objects numbered from 1, the first being the catalogue.
std::string pdfOf(const std::vector<std::string>& objects) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t object = 0; object < objects.size(); ++object) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(object + 1) + " 0 obj\n" + objects[object] + "\nendobj\n";
    }
    const std::size_t table = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string number = std::to_string(offset);
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(table) + "\n%%EOF\n";
}

std::string pdfStream(const std::string& dictionary, const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string deflated(size, '\0');
    ::compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
    deflated.resize(size);
    return "<< " + dictionary + " /Filter /FlateDecode /Length " + std::to_string(deflated.size()) +
           " >>\nstream\n" + deflated + "\nendstream";
}

/// Objects from 5 on are `more`.
std::string pdfOfOnePage(const std::string& resources, const std::string& contents,
                         std::vector<std::string> more = {}) {
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources << " +
                                         resources + " >> /Contents 4 0 R >>",
                                     pdfStream("", contents)};
    std::ranges::move(more, std::back_inserter(objects));
    return pdfOf(objects);
}

} // namespace

std::string pdfOfSelfListingPages() {
    return pdfOf(std::vector<std::string>{"<< /Type /Catalog /Pages 2 0 R >>",
                                          "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

std::string pdfOfNestedForms(int depth, int copies) {
    std::vector<std::string> forms;
    std::string drawn = "0 0 1 1 re f";
    for (int form = 0; form < depth; ++form) {
        const std::string inner =
            form == 0 ? "" : " /Resources << /XObject << /F " + std::to_string(4 + form) + " 0 R >> >>";
        forms.push_back(pdfStream("/Type /XObject /Subtype /Form /BBox [0 0 600 800]" + inner, drawn));
        drawn.clear();
        for (int copy = 0; copy < copies; ++copy) {
            drawn += "q 0.9 0 0 0.9 1 1 cm /F Do Q\n";
        }
    }
    return pdfOfOnePage("/XObject << /F " + std::to_string(4 + depth) + " 0 R >>", drawn, forms);
}

std::string pdfOfRectangles(int count) {
    std::string drawn;
    for (int rectangle = 0; rectangle < count; ++rectangle) {
        drawn += "10 10 1 1 re f\n";
    }
    return pdfOfOnePage("", drawn);
}

std::vector<CraftedPicture> hostileDocuments() {
    return {
        {"pages-listing-themselves.pdf", pdfOfSelfListingPages()},
        {"nested-forms.pdf", pdfOfNestedForms(12, 8)},
        {"five-million-rectangles.pdf", pdfOfRectangles(5'000'000)},
    };
}

std::vector<CraftedPicture> hostilePictures() {
    QImage grey(4000, 3000, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    return {
        {"grid-in-two-extents.heic", canvasOfOneTile("grid", false, 16'000, Description::inTwoExtents)},
        {"grid-after-a-huge-meta.heic", canvasOfOneTile("grid", false, 16'000, Description::afterHugeMeta)},
        {"one-deflated-strip.tiff", flatTiff(9'990, 9'990, 9'990)},
        {"over-qt-limit.tiff", flatTiff(10'000, 10'000, 64)},
        {"sixteen-bits.tiff", flatTiff(7'500, 7'500, 64, 4, 16)},
        {"lossless.webp", flatLosslessWebp(9'990, 9'990)},
        {"large-screen.gif", gifOfOnePixel(10'000)},
        {"every-coefficient-held.jpg", flatJpeg(8'000, 8'000, 3, true)},
        {"scan-a-thousand-times.jpg", withScanRepeated(progressiveJpeg(grey), 1'000)},
        {"arithmetic.jpg", arithmeticJpeg(65'500)},
    };
}

std::vector<CraftedPicture> picturesThatOutgrowTheirReaders() {
    return {
        {"compressed-texts.png", pngBehindTexts("zTXt", 200)},
        {"international-texts.png", pngBehindTexts("iTXt", 200)},
        {"stream-larger-than-container.heic", streamLargerThanItsContainer(false)},
        {"stream-larger-than-container.avif", streamLargerThanItsContainer(true)},
        webpBeforeHugeChunk(1'000'000'000),
    };
}

std::string writeCrafted(const TempFolder& folder, const CraftedPicture& picture) {
    const std::string path = folder.write(picture.name, picture.bytes);
    std::filesystem::resize_file(path, picture.bytes.size() + picture.holeBytes);
    return path;
}

} // namespace korvane::testing
