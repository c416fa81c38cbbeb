/*
 * Parses one JSON value from a line, giving nothing for malformed text, and writes a value back as
 * a line. Writing keeps its own stack of open containers, so deep nesting uses heap memory rather
 * than the call stack.
 */
#include "agent/json_line.h"

#include <vector>

namespace korvane::agent {

std::optional<Json> parse_json_line(std::string_view line) {
    // The library would take a NUL for the end of the text, and pass over a byte order mark.
    if (line.contains('\0') || line.starts_with("\uFEFF")) {
        return std::nullopt;
    }
    Json value = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return std::make_optional(std::move(value));
}

std::string json_line(const Json& value) {
    struct OpenContainer {
        const Json& container;
        Json::const_iterator next;
    };
    std::vector<OpenContainer> open;
    std::string text;

    const auto begin = [&](const Json& item) {
        // Only arrays and objects are pushed; scalars are written at once, so dump never meets
        // nesting.
        if (item.is_structured()) {
            text += item.is_object() ? '{' : '[';
            open.push_back({item, item.begin()});
        } else {
            text += item.dump();
        }
    };

    begin(value);
    while (!open.empty()) {
        auto& [container, next] = open.back();
        if (next == container.end()) {
            text += container.is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (next != container.begin()) {
            text += ',';
        }
        if (container.is_object()) {
            text += Json(next.key()).dump() + ':';
        }
        // next moves on before begin runs, because begin may grow the vector and leave container
        // and next dangling.
        begin(*next++);
    }
    return text + '\n';
}

} // namespace korvane::agent
