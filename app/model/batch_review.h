#pragma once

#include "model/content_matches.h"

#include <korvane/engine.h>

namespace korvane::model {

/// A selection made ready for moving: each file paired with the copy that stays and proves it. The pointers
/// lead into `groups`, so they last as long as the review does.
struct BatchReview {
    /// `matches` is null when no contents were compared.
    BatchReview(MatchGroups reviewedGroups, const FileSet& selection, const ContentMatches* matches);

    MatchGroups groups;
    std::vector<const MatchFile*> files;   ///< The selected files, in the order of the groups.
    std::vector<const MatchFile*> keepers; ///< The retained copies, in the same order.
    std::vector<DFChoice> choices;         ///< One for each of `files`.
    std::size_t comparisonCount = 0;       ///< How many files have a retained copy.
    std::size_t unverifiedCount = 0;       ///< How many have none.
    std::vector<const MatchGroup*> groupsWithoutKeeper;
};

/// The sheet that the model asks the window to show.
struct FinderPanel {
    enum class Kind { review, issues, preferredFolders, guide };

    Kind id;
    std::shared_ptr<const BatchReview> review; ///< Set exactly when `id` is `review`.
};

} // namespace korvane::model
