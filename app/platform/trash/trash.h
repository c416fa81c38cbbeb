// The freedesktop.org Trash.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"
#include "platform/files/files.h"
#include "platform/trash/trash_location.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

/// What tells an item in the Trash from one that is given its name after the Trash has been emptied, even
/// one from the same place. Its inode number may be given again, and on some volumes changes when they are
/// mounted again; the time of the move does neither.
struct TrashStamp {
    std::string deletionDate;              ///< As its `.trashinfo` has it, to the second.
    std::int64_t changedAtNanoseconds = 0; ///< The item's change time, which the move set.

    friend bool operator==(const TrashStamp&, const TrashStamp&) = default;
};

/// What a file was when it was proved fit to move.
struct ProvedFile {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    /// Whether the file has been seen to change since its proof began, which its times may not show, as on a
    /// volume that keeps whole seconds. Asked once it is in the Trash; none where nothing watches it.
    std::function<bool()> changedSinceProof;
};

/// What went into the Trash.
struct Trashed {
    FilePath item; ///< Where it now is.
    /// Why it is not the proved file: it is a new version that another program saved in the file's place, or
    /// the Trash's folders changed meanwhile, and it could not go back without the risk of replacing yet
    /// another. It stays, with its record.
    std::optional<QString> notProved;
    std::optional<TrashStamp> stamp; ///< Taken through the folders that it was moved into.
};

/// Puts files into the Trash of their own volume. An instance serves one batch, on one thread.
class Trash {
public:
    /// This is only ever a rename, into the Trash's own `files` folder, once its `.trashinfo` is on the disk
    /// in `info`: on failure the file is where it was. Given the proved file, it takes only that one: a new
    /// file saved in its place since goes back to it where that replaces nothing, as does any file once the
    /// Trash's folders have been changed meanwhile.
    /// `claimed` is told the item's name once its `.trashinfo` is on the disk, right before the file goes
    /// there.
    [[nodiscard]] Result<Trashed> put(const FilePath& file, const std::optional<ProvedFile>& proved = {},
                                      const std::function<void(const FilePath& item)>& claimed = {});

private:
    std::map<Volume, TrashLocation> locations_;
};

/// The stamp of the item as it is now; none when the item or its `.trashinfo` is missing.
[[nodiscard]] std::optional<TrashStamp> trashStampOf(const FilePath& item);

/// Whether the item is still there and came from `origin`, and, given the stamp that it had when it was
/// moved, is still that item. Once the Trash has been emptied, another file may have been given the same
/// name. The Trash is reached without links, and its `files` and `info` are the folders of its own volume.
[[nodiscard]] bool isInTrash(const FilePath& item, const FilePath& origin,
                             const std::optional<TrashStamp>& stamp = std::nullopt);

/// Moves an item out of the Trash, across volumes if need be, and removes its `.trashinfo`; only while
/// `isInTrash` holds for it, which is checked and moved through the same opened folders. It never replaces
/// anything, and on failure the item is still in the Trash.
[[nodiscard]] Result<> restoreFromTrash(const FilePath& item, const FilePath& origin,
                                        const std::optional<TrashStamp>& stamp, const FilePath& destination);

} // namespace korvane::platform
