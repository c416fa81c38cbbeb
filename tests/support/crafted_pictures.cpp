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

} // namespace korvane::testing
