// What a Trash is, under whatever name or mount it is seen. Paths are raw bytes.
#pragma once

#include <korvane/mount_table.h>

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace korvane::places {

/// Whether the folder at this path is a Trash by its name alone: that of a volume as Linux (`.Trash`,
/// `.Trash-1000`), Windows (`$RECYCLE.BIN` in any letter case, `RECYCLER`, `RECYCLED`), a Mac (`.Trashes`) or
/// a network drive (`#recycle`, `@Recycle`, `.recycle`) makes it, or the home Trash in `.local/share`, or
/// that of a Flatpak program in `.var/app/ID/data`. It may lie anywhere: the Trash of a disk's backup is a
/// Trash too. With `any_case`, for a volume that ignores letter case, `.TRASH-1000` is `.Trash-1000`.
[[nodiscard]] bool is_trash(std::string_view folder, bool any_case = false);

/// Whether the folder at this path is shaped as a Trash, under whatever name: it holds folders `files` and
/// `info`, and `info` holds a `NAME.trashinfo`. An empty Trash has no such shape. A path too long for the
/// system is looked at a piece at a time.
[[nodiscard]] bool has_trash_shape(std::string_view folder);

/// The path of the user's home Trash, from `XDG_DATA_HOME` or else the home folder, without resolving links.
/// It may not exist.
[[nodiscard]] std::string home_trash();

/// Knows a Trash by its name, by its shape, and by where it lies on its volume, through whichever mount shows
/// it: the table of mounts says which folder of which volume each mount shows, so a bind mount, a btrfs
/// subvolume or a layer of an overlay that shows a Trash, or a folder inside one, counts as a Trash at its
/// mount point. So does every mount of a volume whose disk image lies in a Trash.
///
/// It touches only the volumes that the work involves: those of the given paths and those mounted below
/// them. A mount elsewhere, such as a share whose server stopped answering, is never looked at, and
/// neither is an automounter's folder. Paths are canonical and absolute. Any thread may ask.
///
/// What it cannot find out counts against the folder: a folder whose mount the table leaves out is looked
/// at as one that the work involves, and a disk image whose file cannot be found, or is not the file that
/// its loop device reads, counts as one in a Trash.
class TrashFolders {
public:
    /// With the table as it is now.
    explicit TrashFolders(std::span<const std::string> involved);
    /// With a table that was read once for the whole command.
    TrashFolders(std::span<const std::string> involved, std::shared_ptr<const MountTable> table);

    /// Whether the table showed the mount of every involved path. When it does not, as when it cannot be
    /// read, a Trash seen through a mount under another name may pass for an ordinary folder.
    [[nodiscard]] bool sees_every_mount() const { return sees_every_mount_; }

    /// Whether the folder at this path is a Trash, or the `files` folder of the home Trash seen under another
    /// name, or a mount point that shows a Trash or a folder inside one.
    [[nodiscard]] bool includes(std::string_view folder) const;

    /// The outermost folder, this one or one above it, that is a Trash and so holds the item at this path.
    [[nodiscard]] std::optional<std::string> holding(std::string_view path) const;

private:
    void involve(const Mount* mount);
    [[nodiscard]] bool is_involved(const Mount* mount) const;
    [[nodiscard]] bool includes(std::string_view folder, std::set<const Mount*>* seen) const;
    [[nodiscard]] bool holds(std::string_view path, std::set<const Mount*>& seen) const;
    [[nodiscard]] bool shows_trash(const Mount& mount, std::set<const Mount*>& seen) const;

    std::shared_ptr<const MountTable> table_;
    bool sees_every_mount_ = true;
    std::set<dev_t> devices_;                           ///< The volumes that may be looked at.
    std::optional<std::pair<dev_t, std::string>> home_; ///< The home Trash's volume and folder on it.
    std::string home_unplaced_;                     ///< The home Trash, where the table leaves out its mount.
    std::set<std::string, std::less<>> home_views_; ///< Where the home Trash and its `files` are shown.
    std::set<std::string, std::less<>> trash_points_; ///< Mount points that show what lies in a Trash.
};

} // namespace korvane::places
