/*
 * Reads the beginning of a file and turns it into text. `readText` fetches up to one byte more
 * than the limit, which tells it whether the file goes on, and hands `decode` the bytes within the
 * limit along with that answer. `decode` goes by a byte-order mark first and by validity second. A
 * cut piece loses its incomplete last character before the validity check, or the cut alone could
 * make good UTF-8 pass for ISO 8859-1.
 */
#include "previews/decoded_text.h"

#include "platform/files/files.h"
#include "platform/text/text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>

namespace korvane::previews {
namespace {

std::string_view withoutIncompleteUtf8(std::string_view bytes) {
    for (int held = 1; held <= std::min<std::ptrdiff_t>(3, std::ssize(bytes)); ++held) {
        // A sequence's first byte tells its length in leading ones; the later bytes have a single one.
        const int length = std::countl_one(static_cast<unsigned char>(bytes[bytes.size() - held]));
        // A single leading one marks a later byte, so the search goes on backwards. For a piece
        // ending in E2 82, the second step finds E2, which announces 3 bytes where only 2 are
        // held, and both are dropped. ASCII gives 0 and stays.
        if (length != 1) {
            return length > held ? bytes.substr(0, bytes.size() - held) : bytes;
        }
    }
    return bytes;
}

QString decodeUtf16(std::string_view markedBytes, bool wasCut) {
    QString text = QStringDecoder(QStringDecoder::Utf16).decode(QByteArrayView(markedBytes));
    // A high surrogate is the first half of a pair, whose second half fell beyond the cut.
    if (wasCut && !text.isEmpty() && text.back().isHighSurrogate()) {
        text.chop(1);
    }
    return text;
}

} // namespace

QString decode(std::string_view bytes, bool wasCut) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return decodeUtf16(bytes, wasCut);
    }
    const std::string_view whole = wasCut ? withoutIncompleteUtf8(bytes) : bytes;
    if (constexpr std::string_view mark = "\xEF\xBB\xBF"; whole.starts_with(mark)) {
        return platform::displayText(whole.substr(mark.size()));
    }
    // ISO 8859-1 takes the untrimmed bytes, as each of them is a whole character there.
    return platform::isUtf8(whole) ? platform::displayText(whole)
                                   : QString::fromLatin1(QByteArrayView(bytes));
}

platform::Result<DecodedText> readText(const platform::FilePath& file, std::size_t byteLimit,
                                       const std::stop_token& stop) {
    const auto descriptor = platform::openRegularFile(file, platform::Links::refuse);
    if (!descriptor) {
        return std::unexpected(descriptor.error());
    }
    // In pieces, so that a read from a slow share ends soon after nobody wants it.
    std::string bytes;
    std::array<char, 65'536> piece;
    while (bytes.size() <= byteLimit) {
        if (stop.stop_requested()) {
            return platform::systemFailure(ECANCELED);
        }
        // With a limit of 100,000 the first piece asks for 65,536 bytes and the second for 34,465,
        // which makes 100,001. Getting fewer than asked for means that the file has ended.
        const std::size_t wanted = std::min(piece.size(), byteLimit + 1 - bytes.size());
        const auto count = descriptor->read_fully({piece.data(), wanted});
        if (!count) {
            return platform::systemFailure(count.error().value());
        }
        bytes.append(piece.data(), *count);
        if (*count < wanted) {
            break;
        }
    }
    const bool wasCut = bytes.size() > byteLimit;
    return DecodedText{decode(std::string_view(bytes).substr(0, byteLimit), wasCut), wasCut};
}

} // namespace korvane::previews
