/*
 * Indexes the sets of one comparison, so that a file's set is found by its number without a
 * search. The constructor fills the index along with the extra copies, the groups concerned and
 * the skipped paths, and the other methods only read them. Keepers are worked out on each call,
 * since they depend on the folders and the plan passed in.
 */
#include "model/content_matches.h"

#include <korvane/keeper.h>

#include <algorithm>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;

// The set must not be empty, as the result indexes into it; `keepers` checks that first.
FileID keeperOf(const IdenticalSet& set, const MatchGroups& groups,
                std::span<const FilePath> preferredFolders) {
    return set[places::choose_keeper(set, preferredFolders, [&](FileID member, const FilePath& folder) {
                   const MatchFile* file = groups.file(member);
                   return file != nullptr && folder.contains(file->url);
               }).member];
}

} // namespace

ContentMatches::ContentMatches(std::vector<IdenticalSet> sets, const MatchGroups& groups,
                               std::span<const FileIssue> issues)
    : sets_(std::move(sets)) {
    for (std::size_t index = 0; index < sets_.size(); ++index) {
        for (const FileID member : sets_[index]) {
            // Grows to the highest member and never shrinks. The sets {2, 5} and {3, 4} give six
            // entries, of which 0 and 1 stay null.
            setByFile_.resize(std::max(setByFile_.size(), member + 1));
            setByFile_[member] = index;
            if (member != sets_[index].front()) {
                extraCopies_.insert(member);
            }
            if (const auto position = groups.positionOfGroupWith(member)) {
                nameGroups_.insert(groups[*position].id);
            }
        }
    }
    for (const FileIssue& issue : issues) {
        skippedPaths_.insert(issue.path);
    }
}

std::optional<std::size_t> ContentMatches::setByFile(FileID id) const {
    // Files numbered above the highest member have no entry, and so no set.
    return id < setByFile_.size() ? setByFile_[id] : std::nullopt;
}

FileSet ContentMatches::members() const {
    FileSet members;
    for (FileID id = 0; id < setByFile_.size(); ++id) {
        if (setByFile_[id]) {
            members.insert(id);
        }
    }
    return members;
}

FileSet ContentMatches::keepers(const MatchGroups& groups, std::span<const FilePath> preferredFolders,
                                const FileSet& planKeepers) const {
    // The folders were resolved when they were chosen, and a scan follows no links.
    const std::span<const FilePath> folders = preferredFolders;
    FileSet keepers;
    for (const IdenticalSet& set : sets_) {
        // If a plan keeps several members of one set, the lowest number wins.
        const auto planned = std::ranges::find_if(set, [&](FileID id) { return planKeepers.contains(id); });
        if (planned != set.end()) {
            keepers.insert(*planned);
        } else if (!set.empty()) {
            keepers.insert(keeperOf(set, groups, folders));
        }
    }
    return keepers;
}

QString ContentMatches::description(const MatchFile& file, const FileSet& defaultKeepers) const {
    if (const auto index = setByFile(file.id)) {
        // Positions count from zero, the groups shown from one.
        QString line = u"Matching group %1 · %2 identical copies"_s.arg(*index + 1).arg(sets_[*index].size());
        if (defaultKeepers.contains(file.id)) {
            line += u" · Kept when selecting extra copies"_s;
        }
        return line;
    }
    if (skippedPaths_.contains(file.url)) {
        return u"Couldn’t compare this file"_s;
    }
    // With files skipped, a copy may be among them, so the text claims less.
    return skippedPaths_.empty() ? u"No identical copy found"_s
                                 : u"No identical copy found among checked files"_s;
}

} // namespace korvane::model
