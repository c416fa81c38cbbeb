/*
 * Decodes each byte string twice, as a whole text and as one cut short, and compares both results.
 */
#include "previews/decoded_text.h"
#include "support/qt_testing.h"

namespace korvane::previews {
namespace {

using namespace std::string_view_literals;

TEST(Decode, FollowsTheMarkAndDropsOnlyWhatTheCutBroke) {
    // Unmarked bytes that are not UTF-8 are read as Latin-1. An unfinished last character counts
    // as such only in a whole text; in a cut one it is dropped.
    const struct {
        std::string_view bytes;
        QString whole;
        QString cut;
    } cases[] = {
        {"", "", ""},
        {"é😀", "é😀", "é😀"},
        {"\xEF\xBB\xBFx\xFFy", "x\uFFFDy", "x\uFFFDy"},
        {"\xEF\xBB\xBFx\xC3", "x\uFFFD", "x"},
        {"\xE9t\xE9", "été", "été"},
        {"é\xE2\x82", "Ã©â\u0082", "é"},
        {"é\xF0\x9F\x98", "Ã©ð\u009F\u0098", "é"},
        {"\xFF\xFE\xE9\0,\0"sv, "é,", "é,"},
        {"\xFE\xFF\0\xE9\xD8\x3D\xDE\0"sv, "é😀", "é😀"},
        {"\xFF\xFE\xE9\0\x3D\xD8"sv, QString("é😀").chopped(1), "é"},
        {"\xFF\xFE", "", ""},
    };
    for (const auto& [bytes, whole, cut] : cases) {
        EXPECT_EQ(decode(bytes, false), whole);
        EXPECT_EQ(decode(bytes, true), cut);
    }
}

} // namespace
} // namespace korvane::previews
