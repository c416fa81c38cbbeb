// What the agent tool never looks into: the system's folders, other applications' data, and all that is
// hidden.
#pragma once

#include "agent/report.h"
#include "lib/error.h"

#include <korvane/places.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace korvane::agent {

/// The system locations and, when HOME is set, its Library folder as that resolves right now.
[[nodiscard]] std::vector<std::string> protected_paths();

void collect_issue(std::vector<Issue>& issues, std::string_view path, const engine::EngineError& error);

/// The filter of one walk.
class PolicyFilter {
public:
    /// For a walk of these canonical folders. Where the table of mounts does not show their mounts, Trash
    /// folders may pass for others, which is an issue.
    PolicyFilter(std::span<const std::string> roots, std::shared_ptr<const places::MountTable> mounts);

    /// An item is either skipped by policy and counted, or skipped uncounted because it cannot be judged,
    /// which is an issue: its own, or once for its folder that of the folder's unreadable `.hidden`.
    [[nodiscard]] bool skips(const std::string& path, bool is_directory);

    [[nodiscard]] std::uint64_t skipped_by_policy() const { return skipped_by_policy_; }
    [[nodiscard]] const std::vector<Issue>& issues() const { return issues_; }

private:
    /// All but the `.hidden` list.
    engine::Result<bool> is_excluded(const std::string& path, bool is_directory);

    std::vector<std::string> protected_paths_ = protected_paths();
    places::TrashFolders trash_folders_;
    places::HiddenNames hidden_names_;
    std::uint64_t skipped_by_policy_ = 0;
    std::vector<Issue> issues_;
};

} // namespace korvane::agent
