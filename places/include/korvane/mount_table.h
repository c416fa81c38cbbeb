// The table of mounts, read once, and what it says without touching any mount: which volume each mount
// shows, which folder of it, and which mount a path lies on.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::places {

struct Mount {
    dev_t device = 0;                ///< The volume, as the table numbers it.
    std::string root;                ///< The folder of the volume that the mount shows.
    std::string point;               ///< Where it is shown.
    std::string type;                ///< Such as "ext4", "overlay" or "fuse.bindfs".
    std::string source;              ///< Such as "/dev/loop0"; whatever the file system says.
    std::vector<std::string> layers; ///< The folders that an overlay shows, and none for other mounts.
};

/// Read once for a command: reading it takes time in proportion to its size, and it holds pointers into
/// itself, so it is moved and never copied.
class MountTable {
public:
    /// The mounts of this process's namespace, from `/proc/self/mountinfo`. None when it cannot be read.
    [[nodiscard]] static MountTable read();
    /// The same, to be shared by all that one command asks.
    [[nodiscard]] static std::shared_ptr<const MountTable> read_shared();
    /// The same from a table's text, which is how the file writes it.
    [[nodiscard]] static MountTable parse(std::string_view text);

    MountTable(MountTable&&) = default;
    MountTable& operator=(MountTable&&) = default;
    MountTable(const MountTable&) = delete;
    MountTable& operator=(const MountTable&) = delete;
    ~MountTable() = default;

    /// The mount that a canonical absolute path lies on: the one that a lookup of the path reaches, past
    /// the mounts that later mounts cover. Null when the table leaves that mount out: when it could not be
    /// read, or in a chroot whose root is no mount point, which the table leaves out with all above it.
    [[nodiscard]] const Mount* holding(std::string_view path) const;

    /// Every mount that can be reached, each once, in the order of the table.
    [[nodiscard]] const std::vector<const Mount*>& reachable() const { return reachable_; }
    /// The reachable mounts whose points lie within this folder, its own included.
    [[nodiscard]] std::vector<const Mount*> within(std::string_view folder) const;

    /// The path at which a mount shows this folder of its volume, or none when the folder is not below its
    /// root.
    [[nodiscard]] static std::optional<std::string> shown_at(const Mount& mount, std::string_view folder);
    /// The folder of its mount's volume that a path on the mount is.
    [[nodiscard]] static std::string volume_path(const Mount& mount, std::string_view path);

private:
    MountTable() = default;

    std::vector<Mount> mounts_;
    std::vector<const Mount*> reachable_;
    std::map<std::string, const Mount*, std::less<>> by_point_; ///< The mount that each point shows now.
};

/// Whether a path is the folder itself or lies below it. Both are absolute and canonical.
[[nodiscard]] bool lies_within(std::string_view path, std::string_view folder);

} // namespace korvane::places
