#pragma once

#include "model/cleanup_history.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/error.h"

#include <span>

namespace korvane::model {

struct RestoreRequest {
    FilePath inTrash;
    FilePath destination;
};

/// Has the user confirm the item in the Trash and, unless it came from one of the scan folders, say where it
/// should go. The error's text is the status to show. Nothing is moved here.
[[nodiscard]] platform::Result<RestoreRequest>
askWhereToRestore(platform::Dialogs& dialogs, const CleanupItem& item, std::span<const FilePath> scanFolders);

} // namespace korvane::model
