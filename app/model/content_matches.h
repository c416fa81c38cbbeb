#pragma once

#include "model/results.h"

#include <span>
#include <unordered_set>

namespace korvane::model {

/// The ascending numbers of files that were proved identical.
using IdenticalSet = std::vector<FileID>;

/// The outcome of one content comparison. It never changes.
class ContentMatches {
public:
    ContentMatches(std::vector<IdenticalSet> sets, const MatchGroups& groups,
                   std::span<const FileIssue> issues);

    [[nodiscard]] const std::vector<IdenticalSet>& sets() const { return sets_; }
    /// The position in `sets()` of the file's set.
    [[nodiscard]] std::optional<std::size_t> setByFile(FileID id) const;
    /// Every member of every set.
    [[nodiscard]] FileSet members() const;
    /// The same without the first of each.
    [[nodiscard]] const FileSet& extraCopies() const { return extraCopies_; }
    /// The ids of the groups that have a file in some set.
    [[nodiscard]] const FileSet& nameGroups() const { return nameGroups_; }
    /// The files that could not be compared.
    [[nodiscard]] const std::unordered_set<FilePath>& skippedPaths() const { return skippedPaths_; }

    /// One member of each set: the first that a plan keeps, else the first in the best preferred folder, else
    /// the first.
    [[nodiscard]] FileSet keepers(const MatchGroups& groups, std::span<const FilePath> preferredFolders,
                                  const FileSet& planKeepers = {}) const;

    /// The file's status line.
    [[nodiscard]] QString description(const MatchFile& file, const FileSet& defaultKeepers) const;

private:
    std::vector<IdenticalSet> sets_;
    std::vector<std::optional<std::size_t>> setByFile_;
    FileSet extraCopies_;
    FileSet nameGroups_;
    std::unordered_set<FilePath> skippedPaths_;
};

} // namespace korvane::model
