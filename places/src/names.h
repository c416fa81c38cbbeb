// Small rules for names and paths that the places share.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace korvane::places {

// Unlike std::tolower, this does not depend on the locale.
inline char ascii_lower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

inline bool equal_in_any_case(std::string_view name, std::string_view lower) {
    return std::ranges::equal(name, lower, {}, ascii_lower);
}

inline std::string_view last_component(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

inline std::string parent_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

} // namespace korvane::places
