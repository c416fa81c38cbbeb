/*
 * Turns text into rows of fields, after a look at its beginning has picked the delimiter. Both
 * walks go through a cursor that yields whole characters, and the readers of rows and of quoted
 * fields share one cursor by reference, so that each goes on where the other stopped. Limits on
 * rows and columns trim what is kept, and flags in the document tell what was cut or left
 * unclosed.
 */
#include "previews/table/csv_parser.h"

#include "platform/text/text.h"
#include "previews/decoded_text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korvane::previews {
namespace {

struct Delimiter {
    QStringView character;
    QStringView name;
};

constexpr Delimiter tab{u"\t", u"tabs"};
/// A tie goes to the earlier one.
constexpr std::array delimiters{Delimiter{u",", u"commas"}, Delimiter{u";", u"semicolons"}, tab};
constexpr QStringView quote = u"\"";

constexpr int sampleCharacters = 32'768;
constexpr int sampleLines = 12;

/// Walks a text by whole characters, so that a comma with an accent on it is no comma, and CR LF is one.
class Characters {
public:
    // Holds only a view, as do the characters it hands out, so the text must outlive them.
    explicit Characters(QStringView text) : text_(text), breaks_(text) {}

    [[nodiscard]] bool atEnd() const { return position_ == text_.size(); }

    QStringView take() {
        const qsizetype start = std::exchange(position_, breaks_.after(position_));
        return text_.sliced(start, position_ - start);
    }

    /// Takes the next character only if it is this one.
    bool skip(QStringView character) {
        const qsizetype start = position_;
        const bool found = !atEnd() && take() == character;
        if (!found) {
            position_ = start;
        }
        return found;
    }

private:
    QStringView text_;
    platform::CharacterBreaks breaks_;
    qsizetype position_ = 0;
};

// CR LF arrives as one character, so its first code unit is enough. The character must not be
// empty.
bool isLineBreak(QStringView character) {
    return character.front() == u'\n' || character.front() == u'\r';
}

// Counts each candidate outside quotes in the sample: "a;b,c;d" has one comma and two semicolons,
// so semicolons win. Without any candidate all counts are zero, and the tie gives commas.
Delimiter chooseDelimiter(QStringView text, bool isTSV) {
    if (isTSV) {
        return tab;
    }
    Characters characters(text);
    std::array<int, delimiters.size()> counts{};
    bool inQuotes = false;
    for (int taken = 0, lines = 0; taken < sampleCharacters && lines < sampleLines && !characters.atEnd();
         ++taken) {
        const QStringView character = characters.take();
        const auto* delimiter = std::ranges::find(delimiters, character, &Delimiter::character);
        if (character == quote) {
            // A doubled quote within a quoted field flips this twice and so leaves it as it was.
            inQuotes = !inQuotes;
        } else if (!inQuotes && delimiter != delimiters.end()) {
            ++counts[delimiter - delimiters.begin()];
        } else if (!inQuotes && isLineBreak(character)) {
            ++lines;
        }
    }
    return delimiters[std::ranges::max_element(counts) - counts.begin()];
}

/// Appends what lies before the closing quote, and tells whether there was one.
bool takeQuoted(Characters& characters, QString& field) {
    while (!characters.atEnd()) {
        const QStringView character = characters.take();
        // A quote followed by another stands for one quote and is kept: after the opening quote,
        // a""b" gives a"b.
        if (character == quote && !characters.skip(quote)) {
            return true;
        }
        field += character;
    }
    return false;
}

/// Takes one row with its line break, and notes in the document what was amiss with it.
QStringList takeRow(Characters& characters, QStringView delimiter, qsizetype columnLimit,
                    CSVPreviewDocument& document) {
    QStringList row;
    QString field;
    const auto endField = [&] {
        // Fields past the limit are still read, since only that finds the end of the row, but they
        // are dropped.
        if (row.size() < columnLimit) {
            row.append(field);
        } else {
            document.reachedColumnLimit = true;
        }
        field.clear();
    };
    while (!characters.atEnd()) {
        const QStringView character = characters.take();
        if (isLineBreak(character)) {
            break;
        }
        if (character == delimiter) {
            // A quote opens a quoted field only at its start, so a"b keeps its quote. Text after
            // the closing quote is joined on: "ab"c gives abc.
            endField();
        } else if (character == quote && field.isEmpty()) {
            // An unclosed quote takes the rest of the text, so no later field can reset this to
            // false.
            document.hadUnclosedQuote = !takeQuoted(characters, field);
        } else {
            field += character;
        }
    }
    // The last field has no delimiter after it. This makes "a," two fields and an empty line one
    // empty field.
    endField();
    return row;
}

} // namespace

qsizetype CSVPreviewDocument::columnCount() const {
    // The largest of an empty range is undefined, hence the check.
    return rows.empty() ? 0 : std::ranges::max(rows, {}, &QStringList::size).size();
}

CSVPreviewDocument parseText(const QString& text, const QString& filenameExtension, bool reachedByteLimit,
                             qsizetype rowLimit, qsizetype columnLimit) {
    const Delimiter delimiter = chooseDelimiter(text, filenameExtension.toLower() == u"tsv");
    Characters characters(text);
    CSVPreviewDocument document{.delimiterName = delimiter.name.toString(),
                                .reachedByteLimit = reachedByteLimit};
    // One row more than is shown, to learn whether there are more.
    while (!characters.atEnd() && document.rows.size() <= rowLimit) {
        document.rows.append(takeRow(characters, delimiter.character, columnLimit, document));
    }
    document.reachedRowLimit = document.rows.size() > rowLimit;
    if (document.reachedRowLimit) {
        document.rows.removeLast();
    }
    return document;
}

platform::Result<CSVPreviewDocument> read(const platform::FilePath& file, const std::stop_token& stop) {
    const auto beginning = readText(file, csvByteLimit, stop);
    if (!beginning) {
        return std::unexpected(beginning.error());
    }
    return parseText(beginning->text, platform::displayText(file.extension()), beginning->reachedByteLimit);
}

} // namespace korvane::previews
