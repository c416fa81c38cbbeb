// The places that both programs stay out of unless they are told otherwise. Paths are raw bytes.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <korvane/trash_folders.h>

namespace korvane::places {

/// The folders that belong to the system, as absolute paths whose symbolic links are not resolved.
[[nodiscard]] std::span<const std::string_view> system_locations();

/// Where applications keep their own data inside the given home folder.
[[nodiscard]] std::string library_folder(std::string_view home);

/// Whether the last component of the path has the extension of an app bundle or a library package.
[[nodiscard]] bool has_package_extension(std::string_view path);

/// Whether the folder at this path is the `lost+found` at the top of a volume, where the file system's
/// checker leaves what it recovers, readable by root alone. Only for a folder of that name does it look at
/// the file system; one deeper down, or whose parent cannot be looked at, is an ordinary folder.
[[nodiscard]] bool is_lost_and_found(std::string_view folder);

/// A `.hidden` that cannot be read, so that no item of its folder can be told to be hidden or not.
struct UnreadableList {
    std::string path; ///< The `.hidden` itself, or the item when its folder cannot be searched.
    std::error_code error;
    bool first; ///< Whether this is the first item to be told about this path, which is the one to report it.
};

/// The names that file managers hide because their folder's `.hidden` file lists them. It remembers the
/// folder it was last asked about, so a walk, which lists one folder at a time, reads each list once.
class HiddenNames {
public:
    /// Whether the item at this absolute path is listed. A `.hidden` that is missing or is no regular file
    /// lists nothing; one that cannot be read is an error for every item of the folder, which names the list.
    [[nodiscard]] std::expected<bool, UnreadableList> lists(std::string_view path);

private:
    using Names = std::set<std::string, std::less<>>;

    static std::expected<Names, UnreadableList> read_list(const std::string& path);

    std::string folder_;
    std::expected<Names, UnreadableList> names_;
    bool told_ = false; ///< Whether an unreadable list has been told about.
};

} // namespace korvane::places
