// Unicode services. A "character" is a grapheme cluster: what a reader counts as one. Any thread may call
// these.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>

struct UBreakIterator;
struct UCollator;

namespace korvane::platform {

[[nodiscard]] bool isAscii(std::string_view bytes);
[[nodiscard]] bool isUtf8(std::string_view bytes);

/// The bytes read as UTF-8, with U+FFFD for whatever is not.
[[nodiscard]] QString displayText(std::string_view bytes);

/// Whether the text needs the font's shaping to be drawn right: joining scripts, combining marks, emoji
/// sequences. Other text is drawn without it, letter for letter, since shaping would also apply the font's
/// cosmetic substitutions, such as a multiplication sign for the x of "32x32", which Qt cannot turn off one
/// by one.
[[nodiscard]] bool needsShaping(const QString& text);

/// The first `limit` characters.
[[nodiscard]] QString leadingCharacters(const QString& text, qsizetype limit);

/// Finds where characters end, by the rules of Unicode's text segmentation. It reads the text only a little
/// beyond the character asked about, so walking the start of a long text costs what that start costs. It
/// refers to the text, which must outlive it. An instance belongs to one thread.
class CharacterBreaks {
public:
    explicit CharacterBreaks(QStringView text);

    /// Where the character that begins at `position` ends; the text's length once there is none.
    [[nodiscard]] qsizetype after(qsizetype position) const;

private:
    qsizetype length_;
    std::unique_ptr<UBreakIterator, void (*)(UBreakIterator*)> breaks_;
};

/// UTF-8 in which texts that differ only in case, or in how their accents are composed, are the same bytes.
[[nodiscard]] std::string caseFolded(std::string_view bytes);

/// The order of names in a file manager: the user's alphabet, with "file 2" before "file 10" in every locale.
/// An instance belongs to one thread.
class NaturalOrder {
public:
    NaturalOrder();

    /// Bytes that compare as the texts do. Sorting by keys is far cheaper than collating each pair.
    [[nodiscard]] std::string sortKey(QStringView text) const;

private:
    std::unique_ptr<UCollator, void (*)(UCollator*)> collator_;
};

} // namespace korvane::platform
