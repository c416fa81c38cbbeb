/*
 * Turns JSON text into values that can be decoded step by step, and values into compact text. Text
 * is first measured in one cheap pass and only then parsed. A `JsonValue` points into the parsed
 * document, and its readers check the type before they read. The first mismatch is thrown, and
 * `decodeJson` turns it into an error.
 */
#include "model/json.h"

#include <limits>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;

/// A parsed value takes far more room than its text, so a file of nothing but brackets could use up the
/// memory.
bool isManageable(std::string_view text) {
    constexpr std::ptrdiff_t deepestNesting = 512;
    constexpr std::size_t mostValues = 10'000'000;

    // Signed, because a stray closing bracket takes it below 0. Such text passes here and fails in
    // the parser.
    std::ptrdiff_t depth = 0;
    std::size_t values = 0;
    bool inString = false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char byte = text[index];
        if (byte == '"') {
            inString = !inString;
        } else if (inString) {
            // Skips the escaped byte, so the quote in `"a\"b"` does not end the string.
            index += byte == '\\' ? 1 : 0;
        } else if (byte == '[' || byte == '{') {
            ++depth;
            ++values;
        } else if (byte == ']' || byte == '}') {
            --depth;
        } else if (byte == ',') {
            // Counts brackets and commas, not exact values: `[1,2,3]` counts as 3, one bracket and
            // two commas.
            ++values;
        }
        if (depth > deepestNesting || values > mostValues) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string compactJson(const Json& document) {
    std::string text;
    for (const char byte : document.dump()) {
        // Outside strings JSON has no "/", so the added backslash always falls inside one, where
        // `\/` still means "/".
        if (byte == '/') {
            text += '\\';
        }
        text += byte;
    }
    return text;
}

platform::Result<Json> parseJson(std::string_view text) {
    if (!isManageable(text)) {
        return platform::failure(u"The data is nested too deeply or holds too many values."_s);
    }
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // The library takes a NUL for the end, and would overlook whatever follows it.
    if (document.is_discarded() || text.contains('\0')) {
        return platform::failure(u"The data isn’t valid JSON."_s);
    }
    return document;
}

JsonValue JsonValue::operator[](const char* key) const {
    const auto member = find(key);
    if (!member) {
        throw Mismatch("“" + std::string(key) + "” is missing.");
    }
    return *member;
}

std::optional<JsonValue> JsonValue::find(const char* key) const {
    require(value_->is_object(), "an object");
    // The result keeps the `key` pointer for its messages, so the key must live as long as it
    // does.
    const auto member = value_->find(key);
    return member == value_->end() || member->is_null() ? std::nullopt
                                                        : std::optional(JsonValue(*member, key));
}

// The reference points into the document: copy the text if it must outlast the decoding.
const std::string& JsonValue::text() const {
    require(value_->is_string(), "a text");
    return value_->get_ref<const std::string&>();
}

bool JsonValue::boolean() const {
    require(value_->is_boolean(), "true or false");
    return value_->get<bool>();
}

std::int64_t JsonValue::integer() const {
    // The library counts unsigned values as integers too, and 9223372036854775808 would turn
    // negative in the conversion below.
    const bool tooLarge = value_->is_number_unsigned() &&
                          value_->get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
    require(value_->is_number_integer() && !tooLarge, "a whole number");
    return value_->get<std::int64_t>();
}

double JsonValue::number() const {
    require(value_->is_number(), "a number");
    return value_->get<double>();
}

void JsonValue::require(bool condition, const char* expected) const {
    if (!condition) {
        const std::string place = key_ ? " in “" + std::string(key_) + "”" : "";
        throw Mismatch("Expected " + std::string(expected) + place + ".");
    }
}

} // namespace korvane::model
