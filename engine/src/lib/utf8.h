#pragma once

#include <string>
#include <string_view>

namespace korvane::engine {

[[nodiscard]] bool is_utf8(std::string_view bytes);

/// The bytes read as UTF-8, with one U+FFFD for each maximal ill-formed sequence.
[[nodiscard]] std::string path_text(std::string_view bytes);

} // namespace korvane::engine
