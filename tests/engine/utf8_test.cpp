/*
 * Checks how the bytes of a path become displayable text and that the UTF-8 test agrees with that
 * conversion.
 */
#include "lib/utf8.h"

#include <gtest/gtest.h>

namespace korvane::engine {
namespace {

TEST(PathText, ReplacesEachMaximalIllFormedSequence) {
    // In the row of sequences cut short, E1 80, E2, F0 91 92 and F1 BF give one U+FFFD each.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"a\x7F\u0080\u07FF\u0800\uD7FF\uE000\U00010000\U0010FFFF",
         "a\x7F\u0080\u07FF\u0800\uD7FF\uE000\U00010000\U0010FFFF"},
        {"\xC0\xAF \xE0\x80\xBF \xF0\x81\x82", "�� ��� ���"}, // Overlong forms
        {"\xED\xA0\x80", "���"},                              // A surrogate
        {"\xF4\x91\x92\x93\xFF", "�����"},                    // Beyond U+10FFFF
        {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBFz", "����z"},       // Sequences cut short
        {"end\xF0\x9F\x98", "end�"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(path_text(bytes), text);
        // Bytes have to count as UTF-8 exactly when the conversion leaves them unchanged.
        EXPECT_EQ(is_utf8(bytes), bytes == text) << text;
    }
}

} // namespace
} // namespace korvane::engine
