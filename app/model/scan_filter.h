#pragma once

#include "model/results.h"
#include "model/scan_settings.h"
#include "platform/files/error.h"

#include <korvane/places.h>

#include <span>

namespace korvane::model {

/// The application's rules for what a scan leaves out. An instance serves one walk, on one thread.
class ScanFilter {
public:
    ScanFilter(std::span<const FilePath> chosenFolders, const ScanSettings& settings);

    /// The issue to report when a chosen folder lies inside an excluded folder or a Trash.
    [[nodiscard]] std::optional<FileIssue> objectionTo(const FilePath& chosenFolder) const;

    /// Whether to leave out the item at this canonical path, or the issue that leaves it out because that
    /// could not be told. A `.hidden` that cannot be read is one issue, under its own path.
    [[nodiscard]] std::expected<bool, FileIssue> skips(std::string_view path, bool isDirectory);

private:
    [[nodiscard]] bool holdsAChosenFolder(const FilePath& folder) const;

    bool includeHidden_;
    bool includePackages_;
    std::vector<FilePath> selectedRoots_;
    std::vector<FilePath> excludedRoots_;
    std::vector<FilePath> skippedRoots_; ///< The excluded and system folders that the walk can run into.
    places::TrashFolders trashFolders_;
    places::HiddenNames hiddenNames_;
};

} // namespace korvane::model
