#pragma once

#include "platform/files/file_path.h"

#include <vector>

namespace korvane::model {

/// Everything besides the folders themselves that decides what a scan finds.
struct ScanSettings {
    bool includeHiddenAndSystem = false;
    bool includePackages = false;
    bool sameNameOnly = true;
    bool similarPhotosOnly = false;
    std::vector<platform::FilePath> excludedFolders;

    friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};

/// The folders that the user chose for scanning. A scan needs one, and it lasts as long as any result of
/// those folders does. There is no sandbox, so nothing has to be given back when it goes.
struct FolderAccess {
    std::vector<platform::FilePath> urls;
};

} // namespace korvane::model
