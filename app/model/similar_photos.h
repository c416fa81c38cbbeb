#pragma once

#include "model/operation_control.h"
#include "model/results.h"

namespace korvane::model {

struct PhotoGroups {
    std::vector<MatchGroup> groups;
    std::vector<FileIssue> issues;
    bool cancelled = false;
};

/// Groups the images among the scanned files by how alike they look. That is a suggestion, never a proof.
/// Runs on the worker.
[[nodiscard]] PhotoGroups similarPhotoGroups(const MatchGroups& scanned, OperationControl& operation);

} // namespace korvane::model
