// How the application reads and writes JSON.
#pragma once

#include "platform/files/error.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace korvane::model {

using Json = nlohmann::json;

/// Without white space, with sorted keys and with every "/" escaped. The document's texts must be UTF-8.
[[nodiscard]] std::string compactJson(const Json& document);

/// Exactly one JSON text, from bytes that nobody vouches for.
[[nodiscard]] platform::Result<Json> parseJson(std::string_view text);

/// A value of a document that is being decoded. Asking for what it is not ends the decoding: see
/// `decodeJson`.
class JsonValue {
public:
    struct Mismatch : std::runtime_error {
        using runtime_error::runtime_error;
    };

    explicit JsonValue(const Json& value, const char* key = nullptr) : value_(&value), key_(key) {}

    [[nodiscard]] JsonValue operator[](const char* key) const;
    /// None when the member is missing or null.
    [[nodiscard]] std::optional<JsonValue> find(const char* key) const;

    [[nodiscard]] const std::string& text() const;
    [[nodiscard]] bool boolean() const;
    [[nodiscard]] std::int64_t integer() const;
    [[nodiscard]] double number() const;

    /// Decodes each element of an array.
    [[nodiscard]] auto list(auto decodeElement) const {
        require(value_->is_array(), "a list");
        std::vector<decltype(decodeElement(*this))> elements;
        for (const Json& element : *value_) {
            elements.push_back(decodeElement(JsonValue(element, key_)));
        }
        return elements;
    }

    /// Ends the decoding unless the condition holds. `expected` completes the sentence "Expected …".
    void require(bool condition, const char* expected) const;

private:
    const Json* value_;
    const char* key_;
};

/// Parses the text and hands its value to `decode`, which can read on as if all were well: the first missing
/// member or wrong type becomes the error.
template <typename Decode>
[[nodiscard]] auto decodeJson(std::string_view text, Decode decode)
    -> platform::Result<std::invoke_result_t<Decode, JsonValue>> {
    const auto document = parseJson(text);
    if (!document) {
        return std::unexpected(document.error());
    }
    try {
        return decode(JsonValue(*document));
    } catch (const JsonValue::Mismatch& mismatch) {
        return platform::failure(QString::fromUtf8(mismatch.what()));
    }
}

} // namespace korvane::model
