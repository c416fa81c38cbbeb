#pragma once

#include "model/cleanup_history.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/error.h"

#include <span>

namespace korvane::model {

/// What the disk says about a restore before the user is asked. Found on the worker, since the Trash or the
/// folder may lie on a share that does not answer.
struct RestoreSite {
    bool inTrash = false;    ///< The item is still in the Trash, where it was recorded.
    bool sourceFits = false; ///< It can go back into its own folder, which lies in a scan folder.
};

struct RestoreRequest {
    FilePath inTrash;
    FilePath destination;
};

/// Worker only.
[[nodiscard]] RestoreSite lookForRestore(const CleanupItem& item, std::span<const FilePath> scanFolders);

/// Has the user confirm the item in the Trash and, unless it can go back into its own folder, say where it
/// should go. The error's text is the status to show. It touches no file.
[[nodiscard]] platform::Result<RestoreRequest> askWhereToRestore(platform::Dialogs& dialogs,
                                                                 const CleanupItem& item, RestoreSite site);

/// Worker only: moves the item back, unless something is already at the destination. The error's text is
/// the status to show.
[[nodiscard]] platform::Result<> restore(const RestoreRequest& request, const CleanupItem& item);

} // namespace korvane::model
