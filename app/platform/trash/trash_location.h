// Which Trash a file belongs in, by the freedesktop.org rules.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <korvane/descriptor.h>

#include <cstdint>

namespace korvane::platform {

/// The reach of a rename. Two mounts of one disk are two volumes, and so are two subvolumes of one mount.
struct Volume {
    std::uint64_t device = 0;
    std::uint64_t mount = 0;

    [[nodiscard]] static Result<Volume> of(const FilePath& folder);
    [[nodiscard]] static Result<Volume> of(const Descriptor& folder);

    friend auto operator<=>(const Volume&, const Volume&) = default;
};

/// The Trash of the user's home, with links resolved. It may not exist yet.
[[nodiscard]] FilePath homeTrash();

/// A Trash folder, and where it keeps things.
struct TrashLocation {
    FilePath folder;
    FilePath
        top; ///< The volume's top folder, to which recorded paths are relative; empty for the home Trash.

    /// The Trash for the files of this folder, created if need be. One that another user could have laid as
    /// a trap is an error.
    [[nodiscard]] static Result<TrashLocation> prepare(const FilePath& origin);

    [[nodiscard]] FilePath item(std::string_view name) const;
    [[nodiscard]] FilePath info(std::string_view name) const;
};

} // namespace korvane::platform
