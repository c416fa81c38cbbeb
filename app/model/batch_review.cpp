/*
 * Pairs each selected file with an unselected file of its identical set, and notes the groups that
 * lose too much by the move. A helper first settles which member of each set stays; the
 * constructor then walks the groups once, so its lists follow the groups and not the ids. A file
 * without such a copy is paired with itself, and both counts are derived from that mark at the
 * end.
 */
#include "model/batch_review.h"

#include <algorithm>

namespace korvane::model {
namespace {

/// What a selection leaves of each identical set.
class RetainedCopies {
public:
    RetainedCopies(const FileSet& selection, const ContentMatches* matches) : matches_(matches) {
        if (!matches) {
            return;
        }
        bySet_.reserve(matches->sets().size());
        for (const IdenticalSet& set : matches->sets()) {
            // With the set {2, 5, 9} and only 2 selected, 5 stays. With all three selected the
            // entry is null, but it is pushed all the same: `bySet_` is read by position in
            // `sets()`.
            const auto stays = std::ranges::find_if(set, [&](FileID id) { return !selection.contains(id); });
            bySet_.push_back(stays == set.end() ? std::nullopt : std::optional(*stays));
        }
    }

    /// The first unselected member of the file's set.
    [[nodiscard]] std::optional<FileID> of(FileID id) const {
        const auto set = setOf(id);
        return set ? bySet_[*set] : std::nullopt;
    }

    /// Whether the file has identical copies and none of them stays.
    [[nodiscard]] bool losesEveryCopy(FileID id) const { return setOf(id) && !of(id); }

private:
    [[nodiscard]] std::optional<std::size_t> setOf(FileID id) const {
        return matches_ ? matches_->setByFile(id) : std::nullopt;
    }

    const ContentMatches* matches_;
    std::vector<std::optional<FileID>> bySet_;
};

} // namespace

BatchReview::BatchReview(MatchGroups reviewedGroups, const FileSet& selection, const ContentMatches* matches)
    : groups(std::move(reviewedGroups)) {
    const RetainedCopies retained(selection, matches);
    FileSet keeperIDs;
    for (const FileID id : selection) {
        if (const auto keeper = retained.of(id)) {
            keeperIDs.insert(*keeper);
        }
    }

    // This is the member, as the parameter has been moved from. Its elements must stay where they
    // are from here on, because their addresses are stored.
    for (const MatchGroup& group : groups) {
        bool allSelected = true;
        bool losesASet = false;
        for (const MatchFile& file : group.files) {
            if (selection.contains(file.id)) {
                files.push_back(&file);
                choices.push_back({.file = file.id, .keeper = retained.of(file.id).value_or(file.id)});
                losesASet = losesASet || retained.losesEveryCopy(file.id);
            } else {
                allSelected = false;
                if (keeperIDs.contains(file.id)) {
                    keepers.push_back(&file);
                }
            }
        }
        // One set that is selected whole is enough to list the group, even if other files of it
        // stay.
        if (allSelected || losesASet) {
            groupsWithoutKeeper.push_back(&group);
        }
    }

    // A retained copy is never selected, so it can't be the file itself.
    comparisonCount =
        std::ranges::count_if(choices, [](DFChoice choice) { return choice.keeper != choice.file; });
    unverifiedCount = choices.size() - comparisonCount;
}

} // namespace korvane::model
