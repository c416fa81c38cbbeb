// The worker's share of one scan.
#pragma once

#include "model/snapshot.h"

#include <functional>

namespace korvane::model {

/// Ready to publish. After a cancellation it is incomplete, and only good for throwing away.
struct ScanResult {
    std::shared_ptr<const Snapshot> snapshot;
    MatchGroups groups;
    std::shared_ptr<const ContentMatches> matches;
    std::vector<FileIssue> comparisonIssues; ///< Of comparing contents or analysing photos.
    double durationSeconds = 0;
};

struct ScanJob {
    std::vector<FilePath> folders;
    ScanSettings settings;
    std::shared_ptr<const FolderAccess> access;
    std::function<void()> onPhotoStage; ///< Called on the worker between the walk and the photo analysis.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    /// Walks the folders, then compares contents or photos as the mode asks.
    [[nodiscard]] ScanResult run(OperationControl& operation) const;
};

} // namespace korvane::model
