/*
 * Feeds text to parseText, and files to read, and compares the resulting document with the
 * expected rows, delimiter and limit flags. The cases pin down quoting, line ends, combining
 * characters, the choice of delimiter and the points at which parsing stops. Most are small tables
 * of input and outcome, so a new rule is best added as a new line in one of them.
 */
#include "previews/table/csv_parser.h"
#include "support/qt_testing.h"

namespace korvane::previews {
namespace {

using Rows = QList<QStringList>;

// A quote opens a quoted field only as its very first character, so one after a space or a letter
// is plain text. A final line end adds no row, but an empty line gives a row with one empty field.
TEST(CsvParser, SplitsRowsAndFields) {
    const struct {
        QString text;
        Rows rows;
        bool unclosed = false;
    } cases[] = {
        {"", {}},
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a, b ,\n1", {{"a", " b ", ""}, {"1"}}},
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        {"a\n ", {{"a"}, {" "}}},
        {"a\rb\r\nc", {{"a"}, {"b"}, {"c"}}},
        {"a\vb\u2028c\u0085d", {{"a\vb\u2028c\u0085d"}}},
        {R"("a""b")", {{R"(a"b)"}}},
        {"\"\"\n\"\"", {{""}, {""}}},
        {R"(ab"c, "d")", {{R"(ab"c)", R"( "d")"}}},
        {R"("abc"def)", {{"abcdef"}}},
        {"\"a,\r\nb\",c", {{"a,\r\nb", "c"}}},
        {"a,\"open\nb,c", {{"a", "open\nb,c"}}, true},
        {R"(""")", {{R"(")"}}, true},
        // With an accent on it, a comma is no comma and a quote no quote.
        {"a,\u0301b,\"\u0301c,d", {{"a,\u0301b", "\"\u0301c", "d"}}},
        {"\"a\"\"\u0301,b", {{"a\"\u0301", "b"}}},
        {"a\n\u0301b", {{"a"}, {"\u0301b"}}},
        {"a,\u0903b,c", {{"a,\u0903b", "c"}}},
        {"a\u0600,b", {{"a\u0600,b"}}},
    };
    for (const auto& [text, rows, unclosed] : cases) {
        const CSVPreviewDocument document = parseText(text, "csv");
        EXPECT_EQ(document.rows, rows) << text.toStdString();
        EXPECT_EQ(document.hadUnclosedQuote, unclosed) << text.toStdString();
    }
}

// Separators inside quotes do not count, and neither do line ends there: 20 quoted ones still
// leave the semicolon on the first line. Outside quotes, the twelfth line counts and the
// thirteenth does not. On a tie, commas beat semicolons and semicolons beat tabs.
TEST(CsvParser, ChoosesTheDelimiterFromTheFirstLines) {
    const struct {
        QString text;
        QString delimiter;
        QString extension = "csv";
    } cases[] = {
        {"abc", "commas"},
        {"a,b", "tabs", "TSV"},
        {"a;b;c\n1;2,5;3", "semicolons"},
        {"x\ty\tz", "tabs"},
        {"a,b;c", "commas"},
        {"a;b\tc", "semicolons"},
        {R"("x;y;z",w)", "commas"},
        {QString("a\r\n").repeated(11) + ";", "semicolons"},
        {QString("a\r\n").repeated(12) + ";", "commas"},
        {'"' + QString("\n").repeated(20) + "\";", "semicolons"},
        {QString("e\u0301").repeated(32'767) + ";", "semicolons"},
        {QString("e\u0301").repeated(32'768) + ";", "commas"},
    };
    for (const auto& [text, delimiter, extension] : cases) {
        EXPECT_EQ(parseText(text, extension).delimiterName, delimiter) << text.left(40).toStdString();
    }
}

// Row 161 is examined but not kept: if it is too wide, the column flag is set although the result
// has one column. Row 162 is not examined, so neither its width nor the open quote after it is
// reported.
TEST(CsvParser, StopsAtItsLimitsAndSaysSo) {
    const QString full = QString("a\n").repeated(160);
    const QString wide = QString("x,").repeated(24) + "x\n";
    const struct {
        QString text;
        qsizetype rows;
        qsizetype columns;
        bool moreRows;
        bool moreColumns;
    } cases[] = {
        {full, 160, 1, false, false},       {full + "\n", 160, 1, true, false},
        {wide.mid(2), 1, 24, false, false}, {wide, 1, 24, false, true},
        {full + wide, 160, 1, true, true},  {full + "a\n" + wide + "\"open", 160, 1, true, false},
    };
    for (const auto& [text, rows, columns, moreRows, moreColumns] : cases) {
        const CSVPreviewDocument got = parseText(text, "csv");
        EXPECT_EQ(std::tuple(got.rows.size(), got.columnCount(), got.reachedRowLimit, got.reachedColumnLimit,
                             got.hadUnclosedQuote),
                  std::tuple(rows, columns, moreRows, moreColumns, false))
            << text.right(60).toStdString();
    }
}

// The first file is exactly csvByteLimit bytes: two for é, one for the comma and the rest x. The
// second is one byte longer, so the limit splits its last é; that half is dropped, leaving
// csvByteLimit - 4 times x.
TEST(CsvParser, ReadsOneMebibyteAndNoHalfCharacter) {
    const testing::TempFolder folder;
    const std::string exact = "é," + std::string(csvByteLimit - 3, 'x');
    EXPECT_FALSE(read(platform::FilePath(folder.write("exact.csv", exact)))->reachedByteLimit);

    const auto cut =
        read(platform::FilePath(folder.write("cut.csv", exact.substr(0, csvByteLimit - 1) + "é")));
    EXPECT_TRUE(cut->reachedByteLimit);
    EXPECT_EQ(cut->rows[0][0], "é");
    EXPECT_EQ(cut->rows[0][1].size(), csvByteLimit - 4);
}

} // namespace
} // namespace korvane::previews
