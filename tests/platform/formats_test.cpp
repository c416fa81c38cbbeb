#include "platform/text/formats.h"
#include "platform/text/text.h"
#include "support/qt_testing.h"

#include <QScopeGuard>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

[[nodiscard]] auto useLocale(const QLocale& locale) {
    const QLocale previous;
    QLocale::setDefault(locale);
    return qScopeGuard([previous] { QLocale::setDefault(previous); });
}

TEST(Formats, ByteAmountsRoundIntoTheNextUnit) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {12'400, "12 KB"},
        {999'500, "1 MB"},
        {1'240'000, "1.2 MB"},
        {1'250'000'000, "1.25 GB"},
        {1'500'000'000, "1.5 GB"},
        {saturatingSum(INT64_MAX, 1), "9.22 EB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(byteCountText(bytes).toStdString(), text);
    }
}

TEST(Formats, DatesAndDecimalsFollowTheLocale) {
    const std::chrono::sys_seconds time(std::chrono::seconds(1'700'000'000));
    EXPECT_EQ(dateText(time), u"Nov 14, 2023"_s);

    const auto german = useLocale(QLocale(QLocale::German));
    EXPECT_EQ(dateTimeText(time), u"14.11.2023, 22:13"_s);
    EXPECT_EQ(byteCountText(1'200'000), u"1,2 MB"_s);
}

TEST(Text, NamesAreInNaturalOrderEvenInTheCLocale) {
    const auto plain = useLocale(QLocale::c());
    const NaturalOrder order;
    EXPECT_LT(order.sortKey(u"file 2"), order.sortKey(u"File 10"));
    EXPECT_LT(order.sortKey(u"\u00e9clair"), order.sortKey(u"Zebra"));
}

TEST(Text, CuttingKeepsCharactersWhole) {
    EXPECT_EQ(leadingCharacters(u"e\u0301\U0001F1E9\U0001F1EAx"_s, 2), u"e\u0301\U0001F1E9\U0001F1EA"_s);
    EXPECT_EQ(leadingCharacters(u"e\u0301e\u0301"_s, 3), u"e\u0301e\u0301"_s);
}

/// A case in the notation of Unicode's segmentation tests: code points in hexadecimal, each pair parted by ÷
/// where a character ends and by × where it goes on. Returns the text and where its characters end.
std::pair<QString, std::vector<qsizetype>> segmented(const std::string& notation) {
    QString text;
    std::vector<qsizetype> ends;
    std::istringstream words(notation);
    for (std::string word; words >> word && word != "#";) {
        if (word == "÷") {
            if (!text.isEmpty()) {
                ends.push_back(text.size());
            }
        } else if (word != "×") {
            const auto point = static_cast<char32_t>(std::stoul(word, nullptr, 16));
            text += QString::fromUcs4(&point, 1);
        }
    }
    return {text, ends};
}

std::vector<qsizetype> endsOfCharacters(const QString& text) {
    const CharacterBreaks breaks(text);
    std::vector<qsizetype> ends;
    for (qsizetype end = 0; end < text.size();) {
        ends.push_back(end = breaks.after(end));
    }
    return ends;
}

TEST(Text, CharactersEndWhereUnicodeSaysTheyDo) {
    // A case or two for each rule of extended grapheme clusters.
    for (const std::string notation : {
             "÷ 0061 ÷ 0062 ÷",        // anywhere else
             "÷ 000D × 000A ÷ 0308 ÷", // CR LF, and nothing extends a control
             "÷ 0061 ÷ 000D ÷ 0061 ÷", // around a control
             "÷ 0001 ÷ 0308 ÷",
             "÷ 1100 × 1100 × 1161 × 11A8 ÷ 1100 ÷", // Hangul syllables
             "÷ AC00 × 11A8 ÷ AC01 × 11A8 × 11A8 ÷",
             "÷ 11A8 ÷ 1161 ÷ AC00 ÷ 1100 ÷",
             "÷ 0308 × 0308 ÷ 0020 × 0308 ÷", // extending, from the start of the text too
             "÷ 0061 × 200D ÷ 0062 ÷",
             "÷ 0915 × 0903 ÷ 0061 × 0903 × 0308 ÷",     // spacing marks
             "÷ 0600 × 0061 ÷ 0600 ÷ 000A ÷",            // prepended marks, which a control ends
             "÷ 1F469 × 1F3FD × 200D × 1F469 ÷ 1F44D ÷", // emoji joined by ZWJ
             "÷ 2764 × FE0F × 200D × 1F525 ÷ 0061 ÷",
             "÷ 0061 × 200D ÷ 1F469 ÷",                   // ZWJ joins no letter to an emoji
             "÷ 1F1E9 × 1F1EA ÷ 1F1EB × 1F1F7 ÷ 1F1E9 ÷", // flags, two indicators each
             "÷ 0061 ÷ 1F1E9 × 1F1EA × 0308 ÷ 1F1EB ÷",
         }) {
        const auto [text, ends] = segmented(notation);
        EXPECT_EQ(endsOfCharacters(text), ends) << notation;
    }
}

TEST(Text, CharactersPassUnicodesOwnTests) {
    const std::filesystem::path file = "/usr/share/unicode/auxiliary/GraphemeBreakTest.txt";
    std::ifstream lines(file);
    if (!lines) {
        GTEST_SKIP() << "Unicode's segmentation tests are not installed at " << file;
    }
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (const auto [text, ends] = segmented(line); !text.isEmpty()) {
            ++count;
            EXPECT_EQ(endsOfCharacters(text), ends) << line;
        }
    }
    EXPECT_GT(count, 500);
}

} // namespace
} // namespace korvane::platform
