// What a copy of the application has done to the history and not yet written there.
#pragma once

#include "model/cleanup_history.h"
#include "platform/files/error.h"

#include <korvane/descriptor.h>

#include <mutex>

namespace korvane::model {

/// Changes of the history that one copy of the application keeps in a file of its own beside the history,
/// from the moment each happens until the history holds them, so that a copy that is killed, or that cannot
/// take the history's lock before it quits, loses none: the next copy to write the history merges them (see
/// `LeftRecords`). The copy locks its file for as long as it keeps it. Any thread may call these.
class PendingRecords {
public:
    /// Beside the history that `historyURL` names, the target of a link.
    explicit PendingRecords(const FilePath& historyURL);
    PendingRecords(const PendingRecords&) = delete;
    PendingRecords& operator=(const PendingRecords&) = delete;
    /// Removes the file when nothing is pending.
    ~PendingRecords();

    /// Returns once the changes are on the disk. What cannot be kept so, as on a full disk, waits in memory
    /// only, as the changes do until the history holds them.
    void add(const HistoryChanges& changes);
    /// One file of a batch that is still being moved: right before it goes, and once it is in the Trash. It
    /// is kept if the copy is killed, and on the disk with the next change, as the batch when it has moved.
    void addMoved(const QUuid& batch, HistoryDate date, const CleanupItem& item, bool arrived);
    /// For the holder of the history's lock, once the history holds `written`. A batch stays pending unless
    /// it was written as it is here.
    void forget(const HistoryChanges& written);

private:
    /// Whether the line is written, and on the disk when `durably`.
    bool append(const std::string& line, bool durably = true);

    const FilePath folder_;
    const std::string prefix_;
    std::mutex mutex_;
    HistoryChanges pending_;           ///< What the file holds,
    std::optional<std::string> going_; ///< and the line of the file that is going to the Trash.
    FilePath path_;
    Descriptor file_; ///< Locked; none until something is pending.
};

/// What copies that have ended left pending beside a history. For the holder of its lock; removed with it.
class LeftRecords {
public:
    /// None of those that a running copy holds, this one's among them.
    explicit LeftRecords(const FilePath& historyURL);
    LeftRecords(LeftRecords&&) = default;
    ~LeftRecords();

    [[nodiscard]] const HistoryChanges& changes() const { return changes_; }
    [[nodiscard]] bool empty() const { return files_.empty(); }
    /// Once the history holds them.
    void remove();

private:
    HistoryChanges changes_;
    std::vector<std::pair<FilePath, Descriptor>> files_;
};

/// The records of one file of pending changes, each line of which adds to those before it. A file that was
/// going to the Trash when its copy was killed is recorded only if it is there.
[[nodiscard]] HistoryChanges pendingChangesIn(std::string_view lines);

/// One moved file of a batch that is still being moved, in place of what was known of it before.
void addMovedItem(HistoryChanges& changes, const QUuid& batch, HistoryDate date, const CleanupItem& item);

/// Adds `later` to `changes`: a batch replaces an earlier one with its id.
void merge(HistoryChanges& changes, const HistoryChanges& later);

} // namespace korvane::model
