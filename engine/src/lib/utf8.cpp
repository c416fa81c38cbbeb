/*
 * Splits bytes into UTF-8 characters and ill-formed pieces. Both public functions take one
 * sequence at a time from the front with first_sequence: is_utf8 stops at the first bad one, while
 * path_text replaces it and goes on.
 */
#include "lib/utf8.h"

#include <algorithm>
#include <array>

namespace korvane::engine {
namespace {

struct ByteRange {
    unsigned char first;
    unsigned char last;

    [[nodiscard]] bool holds(unsigned char byte) const { return first <= byte && byte <= last; }
};

// The shape of one class of characters. Only the second byte has a range that depends on the lead;
// later bytes are plain continuations.
struct Form {
    ByteRange lead;
    ByteRange second;
    std::size_t length;
};

constexpr ByteRange ascii{0x00, 0x7F};
constexpr ByteRange continuation{0x80, 0xBF};

// Table 3-7 of the Unicode Standard, which leaves out overlong forms, surrogates and all above U+10FFFF.
constexpr std::array<Form, 9> forms{{
    {ascii, {}, 1},
    {{0xC2, 0xDF}, continuation, 2},
    {{0xE0, 0xE0}, {0xA0, 0xBF}, 3},
    {{0xE1, 0xEC}, continuation, 3},
    {{0xED, 0xED}, {0x80, 0x9F}, 3},
    {{0xEE, 0xEF}, continuation, 3},
    {{0xF0, 0xF0}, {0x90, 0xBF}, 4},
    {{0xF1, 0xF3}, continuation, 4},
    {{0xF4, 0xF4}, {0x80, 0x8F}, 4},
}};

/// One character, or the bytes that one replacement character stands for.
struct Sequence {
    std::size_t length;
    bool well_formed;
};

// The input must not be empty, as its first byte is read at once. The length is at least 1, so the
// callers' loops end.
Sequence first_sequence(std::string_view bytes) {
    const auto* form =
        std::ranges::find_if(forms, [&](const Form& each) { return each.lead.holds(bytes[0]); });
    if (form == forms.end()) {
        return {1, false};
    }
    for (std::size_t length = 1; length < form->length; ++length) {
        // E2 82 at the end of the input stops at length 2 and counts as one bad piece. E0 80 stops
        // at length 1, because 80 is below A0, and the 80 is then judged by itself as a second
        // piece.
        if (length == bytes.size() || !(length == 1 ? form->second : continuation).holds(bytes[length])) {
            return {length, false};
        }
    }
    return {form->length, true};
}

} // namespace

bool is_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Sequence sequence = first_sequence(bytes);
        if (!sequence.well_formed) {
            return false;
        }
        bytes.remove_prefix(sequence.length);
    }
    return true;
}

std::string path_text(std::string_view bytes) {
    std::string text;
    // Exact for well-formed input. A replacement takes three bytes, so bad input can make the text
    // grow beyond this.
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const Sequence sequence = first_sequence(bytes);
        text += sequence.well_formed ? bytes.substr(0, sequence.length) : "\uFFFD";
        bytes.remove_prefix(sequence.length);
    }
    return text;
}

} // namespace korvane::engine
