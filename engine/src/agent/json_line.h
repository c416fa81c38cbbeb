// JSON from a peer that is not trusted. A line of 64 KiB can nest 32,000 levels deep, and the JSON library
// copies, compares and prints by recursion: move such a value or refer to it, and write it with this.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace korvane::agent {

/// Its objects keep their members sorted by name.
using Json = nlohmann::json;

/// Nothing unless the line is exactly one JSON text, with at most white space around it.
[[nodiscard]] std::optional<Json> parse_json_line(std::string_view line);

/// The compact text and a line feed.
[[nodiscard]] std::string json_line(const Json& value);

} // namespace korvane::agent
