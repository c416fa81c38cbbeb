/*
 * Checks, cuts, folds and sorts text with Qt and ICU. Byte strings are read as UTF-8 and go
 * through `displayText` where UTF-16 is needed. `leadingCharacters` walks the text with a
 * `CharacterBreaks`, and a `NaturalOrder` keeps one collator for all its keys. The ICU handles
 * come from helpers that throw on failure, and belong to a `unique_ptr` that closes them.
 */
#include "platform/text/text.h"

#include <QLocale>

#include <unicode/ubrk.h>
#include <unicode/ucol.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

namespace korvane::platform {
namespace {

UCollator* openNumericCollator() {
    // The C locale's own rules are plain code-point order, which puts "Z" before "a".
    const QLocale locale;
    const std::string name = locale.language() == QLocale::C ? "" : locale.name().toStdString();

    // One status runs through all three calls: after a failure the later ones do nothing, so a
    // single check at the end covers them.
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.c_str(), &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        throw std::runtime_error(u_errorName(status));
    }
    return collator;
}

UBreakIterator* openCharacterBreaks(QStringView text) {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* breaks =
        ubrk_open(UBRK_CHARACTER, "", text.utf16(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        ubrk_close(breaks);
        throw std::runtime_error(u_errorName(status));
    }
    return breaks;
}

} // namespace

bool isAscii(std::string_view bytes) {
    // The byte is taken as unsigned, since where `char` is signed those from 0x80 up would be
    // negative and pass.
    return std::ranges::all_of(bytes, [](unsigned char byte) { return byte < 0x80; });
}

bool isUtf8(std::string_view bytes) {
    return QByteArrayView(bytes).isValidUtf8();
}

QString displayText(std::string_view bytes) {
    QString text = QString::fromUtf8(QByteArrayView(bytes));
    // Qt drops a leading byte-order mark, which in a name is a character like any other.
    return bytes.starts_with("\xEF\xBB\xBF") ? text.prepend(QChar::ByteOrderMark) : text;
}

bool needsShaping(const QString& text) {
    const auto drawnAlone = [](char32_t point) {
        const auto within = [point](char32_t first, char32_t last) {
            return point >= first && point <= last;
        };
        // Latin, Greek, Cyrillic, Armenian, Hebrew and Georgian letters as they come precomposed, Chinese,
        // Japanese and Korean characters, with the punctuation, currency, letterlike signs, number forms,
        // arrows and full-width forms around them, but none of the invisible joiners and direction marks.
        return point < 0x0300 || within(0x0370, 0x0482) || within(0x048A, 0x058A) || within(0x05D0, 0x05F4) ||
               within(0x10A0, 0x10FF) || within(0x1E00, 0x1FFF) || within(0x2010, 0x2027) ||
               within(0x2030, 0x205E) || within(0x20A0, 0x21FF) || within(0x3000, 0x30FF) ||
               within(0x3400, 0x4DBF) || within(0x4E00, 0x9FFF) || within(0xAC00, 0xD7A3) ||
               within(0xFF00, 0xFFEF);
    };
    // Surrogate pairs are joined first. No range above reaches past U+FFFF, so an emoji such as
    // U+1F600 needs shaping.
    for (const char32_t point : text.toUcs4()) {
        // The ranges still contain some combining marks, such as U+3099 among the kana, so marks
        // are tested for separately.
        if (!drawnAlone(point) || QChar::isMark(point)) {
            return true;
        }
    }
    return false;
}

QString leadingCharacters(const QString& text, qsizetype limit) {
    // A character takes at least one UTF-16 unit, so a text of no more units than `limit` needs no
    // walk.
    if (text.size() <= limit) {
        return text;
    }
    const CharacterBreaks breaks(text);
    qsizetype end = 0;
    for (qsizetype count = 0; count < limit && end < text.size(); ++count) {
        // `end` counts UTF-16 units, not characters: for "e", U+0301, "x" and a limit of 1 it
        // moves from 0 to 2, and the accent stays with its letter.
        end = breaks.after(end);
    }
    return text.first(end);
}

CharacterBreaks::CharacterBreaks(QStringView text)
    : length_(text.size()), breaks_(openCharacterBreaks(text), ubrk_close) {}

qsizetype CharacterBreaks::after(qsizetype position) const {
    // ICU gives the first boundary strictly after `position`, and `UBRK_DONE` when there is none.
    const int32_t end = ubrk_following(breaks_.get(), static_cast<int32_t>(position));
    return end == UBRK_DONE ? length_ : end;
}

std::string caseFolded(std::string_view bytes) {
    std::string folded;
    if (isAscii(bytes)) {
        folded = bytes;
        for (char& byte : folded) {
            byte = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
        }
        return folded;
    }
    // Unlike Qt's folding, ICU's also makes "ß" and "SS" the same.
    const QString composed = displayText(bytes).normalized(QString::NormalizationForm_C);
    // Bytes that are not UTF-8 are U+FFFD by now, so names that differ only in such bytes can fold
    // to the same result.
    return icu::UnicodeString(composed.utf16(), static_cast<int32_t>(composed.size()))
        .foldCase()
        .toUTF8String(folded);
}

NaturalOrder::NaturalOrder() : collator_(openNumericCollator(), ucol_close) {}

std::string NaturalOrder::sortKey(QStringView text) const {
    const auto write = [&](std::string& key) {
        return static_cast<std::size_t>(
            ucol_getSortKey(collator_.get(), text.utf16(), static_cast<int32_t>(text.size()),
                            reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size())));
    };
    // A first guess that spares most texts a second pass: 10 units get 28 bytes. ICU returns the
    // length it needs even when the key does not fit, so a key of 35 bytes is resized to that and
    // written again.
    std::string key(2 * text.size() + 8, '\0');
    const std::size_t length = write(key);
    const bool fitted = length <= key.size();
    key.resize(length);
    if (!fitted) {
        write(key);
    }
    return key;
}

} // namespace korvane::platform
