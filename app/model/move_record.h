// What is remembered and said about one move to the Trash.
#pragma once

#include "model/batch_review.h"
#include "model/cleanup_history.h"
#include "model/snapshot.h"

namespace korvane::model {

/// One item for each reviewed file, moved or not, dated now.
[[nodiscard]] CleanupBatch historyBatchOf(const BatchReview& review, const TrashOutcome& outcome);

/// The batch as it would be if every file moved, with as long a Trash path and stamp as one can have: at
/// least as long in the history as the real one.
[[nodiscard]] CleanupBatch largestBatchOf(const BatchReview& review);

/// "Moved 2 of 3 files to Trash."
[[nodiscard]] QString moveReceipt(const BatchReview& review, const TrashOutcome& outcome);

} // namespace korvane::model
