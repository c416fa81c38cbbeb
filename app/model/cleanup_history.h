// The record of every move to the Trash.
#pragma once

#include "platform/files/file_path.h"
#include "platform/trash/trash.h"

#include <QString>
#include <QUuid>

#include <chrono>
#include <optional>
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

/// The history without the item, and without a batch that it leaves empty; none when there is no such item.
[[nodiscard]] std::optional<CleanupHistory> withoutItem(CleanupHistory history, const QUuid& itemID);

/// The history with the item marked as put back just now.
[[nodiscard]] CleanupHistory withItemRestored(CleanupHistory history, const QUuid& itemID,
                                              const FilePath& destination);

struct MovedTotals {
    std::size_t files = 0;
    std::int64_t bytes = 0;
};

/// Everything that went to the Trash, also what was restored since.
[[nodiscard]] MovedTotals movedTotals(const CleanupHistory& history);

} // namespace korvane::model
