// The copies that a suggestion chooses among, and what the language model is told of them.
#pragma once

#include "model/content_matches.h"
#include "model/keeper_advisor.h"

namespace korvane::window {

/// They point into the groups that they were found in.
using VerifiedCopies = std::vector<const model::MatchFile*>;

/// The members of the one identical set that lies wholly in the group; empty when it holds none or several.
[[nodiscard]] VerifiedCopies verifiedCopySet(const model::MatchGroup& group, const model::MatchGroups& groups,
                                             const model::ContentMatches& matches);

[[nodiscard]] bool hasPreferredFolderCopy(const VerifiedCopies& files,
                                          std::span<const platform::FilePath> preferredFolders);

/// Folders are given relative to those of the scan, so that nothing above them is revealed.
[[nodiscard]] std::vector<model::KeeperAdviceCandidate>
adviceCandidates(const VerifiedCopies& files, std::span<const platform::FilePath> scanFolders,
                 std::span<const platform::FilePath> preferredFolders);

} // namespace korvane::window
