// The cleanup plan: a proposal that moves nothing. All of its texts are valid UTF-8.
#pragma once

#include "agent/result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::agent {

struct FileEvidence {
    std::string path;
    std::uint64_t bytes;
    std::int64_t modified_seconds;
    bool same_storage_as_keeper; ///< A hard link of the keeper. A view of it is no candidate at all.
};

/// One set of identical files.
struct Group {
    FileEvidence keeper;
    std::vector<FileEvidence> candidates;
    std::string keeper_reason;
};

struct Issue {
    std::string path;
    std::string reason;
};

struct Report {
    std::vector<std::string> roots;
    std::vector<std::string> preferred_folders;
    std::vector<Group> groups;
    std::vector<Issue> issues;
    std::uint64_t skipped_by_policy = 0;

    [[nodiscard]] bool complete() const { return issues.empty(); }
};

enum class Layout { Compact, Indented };

/// The plan document, without a final line break. One that is too large for the application to open is
/// refused.
[[nodiscard]] Result<std::string> plan_json(const Report& report, Layout layout);

} // namespace korvane::agent
