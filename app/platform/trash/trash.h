// The freedesktop.org Trash.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"
#include "platform/trash/trash_location.h"

#include <map>
#include <string_view>

namespace korvane::platform {

/// Puts files into the Trash of their own volume. An instance serves one batch, on one thread.
class Trash {
public:
    /// Returns where the file now is. This is only ever a rename: on failure the file is where it was.
    [[nodiscard]] Result<FilePath> put(const FilePath& file);

private:
    std::map<Volume, TrashLocation> locations_;
};

/// Whether the item is still there and came from `origin`. Once the Trash has been emptied, a file from
/// elsewhere may have been given the same name.
[[nodiscard]] bool isInTrash(const FilePath& item, const FilePath& origin);

/// Moves an item out of the Trash, across volumes if need be, and removes its `.trashinfo`. It never replaces
/// anything, and on failure the item is still in the Trash.
[[nodiscard]] Result<> restoreFromTrash(const FilePath& item, const FilePath& destination);

/// Recognises the home Trash and the Trash folders of volumes, cheaply enough to ask about every folder of a
/// scan.
class TrashFolders {
public:
    TrashFolders();

    /// Whether the folder at this canonical path is itself a Trash.
    [[nodiscard]] bool includes(std::string_view folder) const;

private:
    FilePath home_;
};

} // namespace korvane::platform
