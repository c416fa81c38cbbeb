// What is remembered and said about one move to the Trash.
#pragma once

#include "model/batch_review.h"
#include "model/cleanup_history.h"
#include "model/snapshot.h"

namespace korvane::model {

/// The ids of the record of one move, chosen before it starts, so that what is recorded on the way is a part
/// of that record: a batch id, and an item id for each reviewed file.
struct MoveRecordIDs {
    QUuid batch;
    std::vector<QUuid> items;

    [[nodiscard]] static MoveRecordIDs fresh(const BatchReview& review);
};

/// One item for each reviewed file, moved or not, dated now.
[[nodiscard]] CleanupBatch historyBatchOf(const BatchReview& review, const TrashOutcome& outcome,
                                          const MoveRecordIDs& ids);

/// The item of a reviewed file that has moved.
[[nodiscard]] CleanupItem movedItemOf(const MatchFile& file, const QUuid& id, const FilePath& inTrash,
                                      const std::optional<platform::TrashStamp>& stamp);

/// The batch as it would be if every file moved, with as long a Trash path and stamp as one can have: at
/// least as long in the history as the real one.
[[nodiscard]] CleanupBatch largestBatchOf(const BatchReview& review);

/// "Moved 2 of 3 files to Trash."
[[nodiscard]] QString moveReceipt(const BatchReview& review, const TrashOutcome& outcome);

} // namespace korvane::model
