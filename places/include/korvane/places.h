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

namespace korvane::places {

/// The folders that belong to the system, as absolute paths whose symbolic links are not resolved.
[[nodiscard]] std::span<const std::string_view> system_locations();

/// Where applications keep their own data inside the given home folder.
[[nodiscard]] std::string library_folder(std::string_view home);

/// Whether the last component of the path has the extension of an app bundle or a library package.
[[nodiscard]] bool has_package_extension(std::string_view path);

/// Whether the folder at this path is a Trash by its name alone: that of a volume as Linux (`.Trash`,
/// `.Trash-1000`), Windows (`$RECYCLE.BIN` in any letter case, `RECYCLER`, `RECYCLED`), a Mac (`.Trashes`) or
/// a network drive (`#recycle`, `@Recycle`, `.recycle`) makes it, or the home Trash in `.local/share`, or
/// that of a Flatpak program in `.var/app/ID/data`. It may lie anywhere: the Trash of a disk's backup is a
/// Trash too.
[[nodiscard]] bool is_trash(std::string_view folder);

/// Whether the folder at this path is shaped as a Trash, under whatever name: it holds folders `files` and
/// `info`, and `info` holds `NAME.trashinfo` for some `files/NAME`. An empty Trash has no such shape.
[[nodiscard]] bool has_trash_shape(std::string_view folder);

/// The path of the user's home Trash, from `XDG_DATA_HOME` or else the home folder, without resolving links.
/// It may not exist.
[[nodiscard]] std::string home_trash();

/// Knows a Trash by its name, by its shape, and by its identity: the device and inode of the home Trash and
/// of the `.Trash`, `.Trash/UID` and `.Trash-UID` of every mounted volume, and of their `files` folders, so
/// that a bind mount shows none of them under another name. A mount point that shows a folder in a Trash,
/// by a bind mount or as a layer of an overlay, counts as a Trash too. The identities and the mounts are
/// those of when it was made; each question costs a few calls to the file system, cheap enough for every
/// folder of a walk. Any thread may ask.
class TrashFolders {
public:
    TrashFolders();

    /// Whether the folder at this path is a Trash, or the `files` folder of one that is known by identity, or
    /// a mount point that shows a Trash or a folder inside one.
    [[nodiscard]] bool includes(std::string_view folder) const;

    /// The outermost folder, this one or one above it, that is a Trash and so holds the item at this path.
    [[nodiscard]] std::optional<std::string> holding(std::string_view path) const;

private:
    struct Mount {
        std::string device;              ///< Major and minor number, as the table of mounts writes them.
        std::string root;                ///< The folder of the volume that the mount shows.
        std::vector<std::string> layers; ///< The folders that an overlay shows, and none for other mounts.
    };

    [[nodiscard]] bool known(std::string_view folder) const;
    [[nodiscard]] bool shows_trash(const std::string& point, std::set<std::string>& seen) const;

    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_;
    std::map<std::string, Mount, std::less<>> mounts_; ///< By mount point, the last mounted there.
};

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
