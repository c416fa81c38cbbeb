// The record of every move to the Trash.
#pragma once

#include "platform/files/file_path.h"
#include "platform/trash/trash.h"

#include <QString>
#include <QUuid>

#include <chrono>
#include <optional>
#include <set>
#include <vector>

namespace korvane::model {

using platform::FilePath;

/// A moment as the history file stores it.
struct HistoryDate {
    double secondsSince2001 = 0;

    [[nodiscard]] static HistoryDate now();
    [[nodiscard]] std::chrono::sys_seconds time() const;

    friend bool operator==(const HistoryDate&, const HistoryDate&) = default;
};

struct CleanupItem {
    QUuid id;
    FilePath originalPath;
    std::optional<FilePath> trashPath;
    std::int64_t bytes = 0;
    bool moved = false;
    std::optional<QString> reason; ///< Why it was not moved.
    std::optional<HistoryDate> restoredAt;
    std::optional<FilePath> restoredPath;
    /// Taken right after the move, to know the item again; histories of older versions have none.
    std::optional<platform::TrashStamp> trashStamp;

    friend bool operator==(const CleanupItem&, const CleanupItem&) = default;
};

struct CleanupBatch {
    QUuid id;
    HistoryDate date;
    std::vector<CleanupItem> items;

    friend bool operator==(const CleanupBatch&, const CleanupBatch&) = default;
};

/// Newest first.
using CleanupHistory = std::vector<CleanupBatch>;

/// A copied or edited file can give two entries one id. Each that repeats an earlier one gets another, the
/// same in every copy of the application that reads the file, so that an action on one acts on it alone.
[[nodiscard]] CleanupHistory withUniqueIDs(CleanupHistory history);

/// What one copy of the application did to the history and has not written yet. Written as changes to the
/// file as it is then, they keep what another copy wrote meanwhile.
struct HistoryChanges {
    std::vector<CleanupBatch> added;   ///< Oldest first.
    std::vector<CleanupItem> restored; ///< With their marks.
    std::set<QUuid> removedItems;
    std::set<QUuid> removedBatches; ///< Whole, by a clearing.

    [[nodiscard]] bool empty() const {
        return added.empty() && restored.empty() && removedItems.empty() && removedBatches.empty();
    }
    /// Those that are not in `written`.
    [[nodiscard]] HistoryChanges without(const HistoryChanges& written) const;
    /// The additions and the marks; removals that failed are not tried again.
    [[nodiscard]] HistoryChanges additions() const { return {added, restored, {}, {}}; }
};

/// A batch is added where its date puts it, unless it is there already: then only a file that it records as
/// moved where the history does not is taken from it. A mark of an entry that is gone is dropped, and so is a
/// batch that a removal leaves empty.
[[nodiscard]] CleanupHistory applied(const HistoryChanges& changes, CleanupHistory history);

struct MovedTotals {
    std::size_t files = 0;
    std::int64_t bytes = 0;
};

/// Everything that went to the Trash, also what was restored since.
[[nodiscard]] MovedTotals movedTotals(const CleanupHistory& history);

} // namespace korvane::model
