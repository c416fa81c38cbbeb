#include "platform/text/formats.h"
#include "platform/text/text.h"
#include "support/qt_testing.h"

#include <QScopeGuard>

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

} // namespace
} // namespace korvane::platform
