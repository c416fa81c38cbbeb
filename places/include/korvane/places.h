// The places that both programs stay out of unless they are told otherwise. Paths are raw bytes.
#pragma once

#include <expected>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace korvane::places {

/// The folders that belong to the system, as absolute paths whose symbolic links are not resolved.
[[nodiscard]] std::span<const std::string_view> system_locations();

/// Where applications keep their own data inside the given home folder.
[[nodiscard]] std::string library_folder(std::string_view home);

/// Whether the last component of the path has the extension of an app bundle or a library package.
[[nodiscard]] bool has_package_extension(std::string_view path);

/// The names that file managers hide because their folder's `.hidden` file lists them. It remembers the
/// folder it was last asked about, so a walk, which lists one folder at a time, reads each list once.
class HiddenNames {
public:
    /// Whether the item at this absolute path is listed. A `.hidden` that is missing or is no regular file
    /// lists nothing; one that cannot be read is an error for every item of the folder.
    [[nodiscard]] std::expected<bool, std::error_code> lists(std::string_view path);

private:
    using Names = std::set<std::string, std::less<>>;

    static std::expected<Names, std::error_code> read_list(const std::string& path);

    std::string folder_;
    std::expected<Names, std::error_code> names_;
};

} // namespace korvane::places
