// Paths are raw bytes. Those that are compared or taken apart here are spelled as `realpath` spells them:
// absolute, with no ".", no ".." and no spare separator.
#pragma once

#include "lib/error.h"

#include <sys/stat.h>

#include <compare>
#include <span>
#include <string>
#include <string_view>

namespace korvane::engine {

/// Compares component by component, so /a/b comes before /a-b although '-' is a lower byte than '/'.
[[nodiscard]] std::strong_ordering path_order(std::string_view first, std::string_view second);

/// A folder lies inside itself; /ab does not lie inside /a.
[[nodiscard]] bool lies_inside(std::string_view path, std::string_view folder);
[[nodiscard]] bool lies_inside_any(std::string_view path, std::span<const std::string> folders);

[[nodiscard]] std::string_view file_name(std::string_view path);
[[nodiscard]] std::string_view parent_folder(std::string_view path);

[[nodiscard]] Result<std::string> canonical_path(const std::string& path);

using Status = struct ::stat;

/// The status of what the path leads to.
[[nodiscard]] Result<Status> target_status(const char* path);
/// The status of the entry itself, even when it is a symbolic link.
[[nodiscard]] Result<Status> link_status(const char* path);

} // namespace korvane::engine
