#include "platform/images/coded_size.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::platform::images {
namespace {

/// Big-endian fields of any width. Reading past the end gives zeros and marks the reader as overrun.
class Bits {
public:
    explicit Bits(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t read(int count) {
        std::uint64_t value = 0;
        for (int bit = 0; bit < count; ++bit, ++position_) {
            overrun_ = overrun_ || position_ / 8 >= bytes_.size();
            const bool set =
                !overrun_ &&
                ((static_cast<unsigned char>(bytes_[position_ / 8]) >> (7 - position_ % 8)) & 1) != 0;
            value = value << 1 | (set ? 1 : 0);
        }
        return value;
    }
    void skip(std::size_t count) { position_ += count; }

    /// The count of leading zeros, a one, and that many bits: HEVC's ue(v) and AV1's uvlc().
    std::uint64_t golomb() {
        int zeros = 0;
        while (read(1) == 0 && !overrun_ && zeros < 32) {
            ++zeros;
        }
        return (std::uint64_t{1} << zeros) - 1 + read(zeros);
    }

    [[nodiscard]] bool overrun() const { return overrun_ || position_ > bytes_.size() * 8; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    bool overrun_ = false;
};

struct Box {
    std::string_view type;
    std::string_view body;
};

/// The size of a box with its header, and the size of the header, from the box's first 16 bytes; a size of 0
/// stands for the rest of what holds it. None where the header is cut short.
std::optional<std::pair<std::uint64_t, std::uint64_t>> boxSizes(std::string_view header) {
    Bits bits(header);
    std::uint64_t size = bits.read(32);
    std::uint64_t headerSize = 8;
    if (size == 1) {
        bits.skip(32);
        size = bits.read(64);
        headerSize = 16;
    }
    if (bits.overrun() || (size != 0 && size < headerSize)) {
        return std::nullopt;
    }
    return std::pair(size, headerSize);
}

/// The boxes that follow one another in `bytes`, up to the first that does not fit.
std::vector<Box> boxesIn(std::string_view bytes) {
    std::vector<Box> boxes;
    while (bytes.size() >= 8) {
        const auto sizes = boxSizes(bytes.substr(0, 16));
        if (!sizes) {
            break;
        }
        const auto [size, headerSize] =
            std::pair(sizes->first == 0 ? bytes.size() : sizes->first, sizes->second);
        if (size < headerSize || size > bytes.size()) {
            break;
        }
        boxes.push_back({bytes.substr(4, 4), bytes.substr(headerSize, size - headerSize)});
        bytes.remove_prefix(size);
    }
    return boxes;
}

std::string_view bodyOf(const std::vector<Box>& boxes, std::string_view type) {
    const auto found = std::ranges::find(boxes, type, &Box::type);
    return found == boxes.end() ? std::string_view() : found->body;
}

std::string readAt(int descriptor, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    const ssize_t count = ::pread(descriptor, bytes.data(), size, static_cast<off_t>(offset));
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return bytes;
}

/// The body of the top-level meta box; no box of pixels is read. None when there is none, or it is too large
/// to be real.
std::optional<std::string> metaOf(int descriptor) {
    constexpr std::uint64_t largestMeta = 16'000'000;
    std::uint64_t offset = 0;
    for (std::string header = readAt(descriptor, 0, 16); header.size() >= 8;
         header = readAt(descriptor, offset, 16)) {
        const auto sizes = boxSizes(header);
        if (!sizes || sizes->first == 0) {
            return std::nullopt;
        }
        const auto [size, headerSize] = *sizes;
        if (header.substr(4, 4) == "meta") {
            if (size > largestMeta) {
                return std::nullopt;
            }
            std::string body = readAt(descriptor, offset + headerSize, size - headerSize);
            return body.size() == size - headerSize ? std::optional(std::move(body)) : std::nullopt;
        }
        offset += size;
    }
    return std::nullopt;
}

/// Where each item's data begins: in the file itself, or in the meta box's own data box.
struct ItemStart {
    std::uint64_t offset = 0;
    bool inMeta = false;
    bool whole = true; ///< Whether all of it follows from there, in one extent.
};

std::map<std::uint32_t, ItemStart> itemStarts(std::string_view iloc) {
    Bits bits(iloc);
    const auto version = bits.read(8);
    bits.skip(24);
    const int offsetSize = static_cast<int>(bits.read(4)) * 8;
    const int lengthSize = static_cast<int>(bits.read(4)) * 8;
    const int baseOffsetSize = static_cast<int>(bits.read(4)) * 8;
    const int indexSize =
        version == 1 || version == 2 ? static_cast<int>(bits.read(4)) * 8 : (bits.skip(4), 0);
    const int idSize = version < 2 ? 16 : 32;

    std::map<std::uint32_t, ItemStart> starts;
    for (auto items = bits.read(idSize); items > 0 && !bits.overrun(); --items) {
        const auto id = static_cast<std::uint32_t>(bits.read(idSize));
        const auto method = version == 1 || version == 2 ? (bits.skip(12), bits.read(4)) : 0;
        bits.skip(16);
        const auto base = bits.read(baseOffsetSize);
        const auto extents = bits.read(16);
        for (std::uint64_t extent = 0; extent < extents && !bits.overrun(); ++extent) {
            bits.skip(indexSize);
            const auto offset = bits.read(offsetSize);
            bits.skip(lengthSize);
            if (extent == 0 && method < 2) {
                starts.emplace(
                    id, ItemStart{.offset = base + offset, .inMeta = method == 1, .whole = extents == 1});
            }
        }
    }
    return starts;
}

/// The type of each item, such as "hvc1", "av01", "grid" or "iovl".
std::map<std::uint32_t, std::string_view> itemTypes(std::string_view iinf) {
    const std::size_t header = !iinf.empty() && iinf[0] == 0 ? 6 : 8;
    std::map<std::uint32_t, std::string_view> types;
    for (const Box& entry : boxesIn(iinf.substr(std::min(header, iinf.size())))) {
        Bits fields(entry.body);
        const auto version = fields.read(8);
        fields.skip(24);
        if (entry.type != "infe" || version < 2) {
            continue;
        }
        const int idSize = version == 2 ? 16 : 32;
        const auto id = static_cast<std::uint32_t>(fields.read(idSize));
        if (const std::size_t typeAt = 4 + idSize / 8 + 2; entry.body.size() >= typeAt + 4) {
            types.emplace(id, entry.body.substr(typeAt, 4));
        }
    }
    return types;
}

/// Far beyond any that can be decoded, and no product of two of them overflows.
constexpr std::uint64_t widest = std::uint64_t{1} << 24;

std::int64_t areaOf(std::uint64_t width, std::uint64_t height) {
    return static_cast<std::int64_t>(std::min(width, widest)) *
           static_cast<std::int64_t>(std::min(height, widest));
}

/// What a grid or an overlay puts its tiles together into, by its description; 0 for any other item.
std::int64_t derivedPixels(std::string_view type, std::string_view description) {
    Bits bits(description);
    bits.skip(8);
    const int fieldSize = (bits.read(8) & 1) != 0 ? 32 : 16;
    if (type == "grid") {
        bits.skip(16);
    } else if (type == "iovl") {
        bits.skip(std::size_t{4} * 16); // The colour of the canvas.
    } else {
        return 0;
    }
    const auto width = bits.read(fieldSize);
    const auto height = bits.read(fieldSize);
    return bits.overrun() ? 0 : areaOf(width, height);
}

/// The properties of each item, by their positions in the property container.
std::multimap<std::uint32_t, std::size_t> itemProperties(std::string_view ipma) {
    Bits bits(ipma);
    const auto version = bits.read(8);
    const bool wide = (bits.read(24) & 1) != 0;
    std::multimap<std::uint32_t, std::size_t> properties;
    for (auto entries = bits.read(32); entries > 0 && !bits.overrun(); --entries) {
        const auto id = static_cast<std::uint32_t>(bits.read(version < 1 ? 16 : 32));
        for (auto count = bits.read(8); count > 0 && !bits.overrun(); --count) {
            bits.skip(1);
            properties.emplace(id, bits.read(wide ? 15 : 7));
        }
    }
    return properties;
}

/// A sequence parameter set, from its NAL unit.
std::int64_t hevcPixels(std::string_view unit) {
    std::string payload;
    for (std::size_t index = 2; index < unit.size(); ++index) {
        // A zero byte is slipped in after two zeros, lest the data look like a start code.
        if (index < 4 || unit[index] != 3 || unit[index - 1] != 0 || unit[index - 2] != 0) {
            payload += unit[index];
        }
    }
    Bits bits(payload);
    bits.skip(4);
    const auto subLayers = static_cast<int>(bits.read(3));
    bits.skip(1 + 96);
    std::vector<std::pair<bool, bool>> present;
    for (int layer = 0; layer < subLayers; ++layer) {
        const bool profile = bits.read(1) != 0;
        present.emplace_back(profile, bits.read(1) != 0);
    }
    bits.skip(subLayers > 0 ? 2 * (8 - subLayers) : 0);
    for (const auto& [profile, level] : present) {
        bits.skip((profile ? 88 : 0) + (level ? 8 : 0));
    }
    bits.golomb();
    if (bits.golomb() == 3) {
        bits.skip(1);
    }
    const auto width = bits.golomb();
    const auto height = bits.golomb();
    return bits.overrun() ? 0 : areaOf(width, height);
}

std::int64_t hevcConfigurationPixels(std::string_view hvcC) {
    constexpr unsigned sequenceParameterSet = 33;
    Bits bits(hvcC);
    bits.skip(std::size_t{22} * 8);
    std::int64_t largest = 0;
    for (auto arrays = bits.read(8); arrays > 0 && !bits.overrun(); --arrays) {
        bits.skip(2);
        const auto type = bits.read(6);
        for (auto units = bits.read(16); units > 0 && !bits.overrun(); --units) {
            const auto size = bits.read(16);
            std::string unit;
            for (std::uint64_t byte = 0; byte < size && !bits.overrun(); ++byte) {
                unit += static_cast<char>(bits.read(8));
            }
            if (type == sequenceParameterSet) {
                largest = std::max(largest, hevcPixels(unit));
            }
        }
    }
    return largest;
}

/// The most that the frames of an AV1 sequence header may measure.
std::int64_t av1SequencePixels(std::string_view header) {
    Bits bits(header);
    bits.skip(4);
    if (bits.read(1) != 0) {
        bits.skip(5);
    } else {
        bool decoderModel = false;
        int delayLength = 0;
        if (bits.read(1) != 0) {
            bits.skip(64);
            if (bits.read(1) != 0) {
                bits.golomb();
            }
            decoderModel = bits.read(1) != 0;
            if (decoderModel) {
                delayLength = static_cast<int>(bits.read(5)) + 1;
                bits.skip(32 + 10);
            }
        }
        const bool displayDelay = bits.read(1) != 0;
        for (auto points = bits.read(5) + 1; points > 0 && !bits.overrun(); --points) {
            bits.skip(12);
            if (bits.read(5) > 7) {
                bits.skip(1);
            }
            if (decoderModel && bits.read(1) != 0) {
                bits.skip(2 * delayLength + 1);
            }
            if (displayDelay && bits.read(1) != 0) {
                bits.skip(4);
            }
        }
    }
    const int widthBits = static_cast<int>(bits.read(4)) + 1;
    const int heightBits = static_cast<int>(bits.read(4)) + 1;
    const auto width = static_cast<std::int64_t>(bits.read(widthBits)) + 1;
    const auto height = static_cast<std::int64_t>(bits.read(heightBits)) + 1;
    return bits.overrun() ? 0 : width * height;
}

/// The first sequence header among the units of an AV1 stream.
std::int64_t av1StreamPixels(std::string_view stream) {
    constexpr unsigned sequenceHeader = 1;
    while (!stream.empty()) {
        Bits bits(stream);
        bits.skip(1);
        const auto type = bits.read(4);
        const bool extended = bits.read(1) != 0;
        const bool sized = bits.read(1) != 0;
        bits.skip(1 + (extended ? 8 : 0));
        std::size_t start = extended ? 2 : 1;
        std::uint64_t size = stream.size() - std::min(start, stream.size());
        if (sized) {
            size = 0;
            for (int shift = 0; shift < 56; shift += 7) {
                const auto byte = bits.read(8);
                ++start;
                size |= (byte & 0x7f) << shift;
                if ((byte & 0x80) == 0) {
                    break;
                }
            }
        }
        if (bits.overrun() || start + size > stream.size()) {
            return 0;
        }
        if (type == sequenceHeader) {
            return av1SequencePixels(stream.substr(start, size));
        }
        stream.remove_prefix(start + size);
    }
    return 0;
}

} // namespace

std::optional<std::int64_t> largestDeclaredPixels(std::FILE* file) {
    constexpr std::size_t headerRoom = 1024;
    const int descriptor = ::fileno(file);
    const std::optional<std::string> found = metaOf(descriptor);
    if (!found) {
        return std::nullopt;
    }
    const std::string& meta = *found;
    const std::vector<Box> boxes =
        boxesIn(std::string_view(meta).substr(std::min<std::size_t>(4, meta.size())));
    const std::vector<Box> itemBoxes = boxesIn(bodyOf(boxes, "iprp"));
    const std::vector<Box> properties = boxesIn(bodyOf(itemBoxes, "ipco"));
    const auto starts = itemStarts(bodyOf(boxes, "iloc"));
    const std::string_view metaData = bodyOf(boxes, "idat");
    // A stream begins with its header; a description must be read whole.
    const auto dataOf = [&](std::uint32_t item, bool whole) {
        const auto start = starts.find(item);
        if (start == starts.end() || (whole && !start->second.whole)) {
            return std::string();
        }
        if (start->second.inMeta) {
            const std::size_t offset = std::min<std::uint64_t>(start->second.offset, metaData.size());
            return std::string(metaData.substr(offset, headerRoom));
        }
        return readAt(descriptor, start->second.offset, headerRoom);
    };

    // Whatever cannot be read counts as no size at all, and the file is refused.
    std::int64_t largest = 0;
    bool unread = false;
    const auto take = [&](std::int64_t pixels) {
        unread = unread || pixels == 0;
        largest = std::max(largest, pixels);
    };
    for (const auto& [item, type] : itemTypes(bodyOf(boxes, "iinf"))) {
        if (type == "grid" || type == "iovl") {
            take(derivedPixels(type, dataOf(item, true)));
        }
    }
    for (const auto& [item, index] : itemProperties(bodyOf(itemBoxes, "ipma"))) {
        if (index == 0 || index > properties.size()) {
            continue;
        }
        const Box& property = properties[index - 1];
        if (property.type == "ispe") {
            Bits bits(property.body);
            bits.skip(32);
            const auto width = bits.read(32);
            const auto height = bits.read(32);
            take(bits.overrun() ? 0 : areaOf(width, height));
        } else if (property.type == "hvcC") {
            take(hevcConfigurationPixels(property.body));
        } else if (property.type == "av1C") {
            // The configuration may repeat the sequence header; the stream itself always begins with it.
            std::int64_t pixels =
                av1StreamPixels(property.body.substr(std::min<std::size_t>(4, property.body.size())));
            if (pixels == 0) {
                pixels = av1StreamPixels(dataOf(item, false));
            }
            take(pixels);
        }
    }
    return unread ? std::nullopt : std::optional(largest);
}

} // namespace korvane::platform::images
