// The two files in which the application keeps anything. One that does not exist loads as an empty list.
#pragma once

#include "model/cleanup_history.h"
#include "platform/files/error.h"
#include "platform/files/file_lock.h"

#include <span>

namespace korvane::model {

class PendingRecords;

/// What either file may grow to, and be loaded from: room for about 800,000 history entries.
inline constexpr std::size_t largestSavedFile = 256'000'000;

[[nodiscard]] FilePath defaultHistoryURL();

/// The exclusions lie beside the history.
[[nodiscard]] FilePath settingsURLBeside(const FilePath& historyURL);

// Each is read and written under its `FileLock`, as another copy of the application may be running beside
// this one, and what a writer that was killed left beside it in the application's own folder is removed
// then. A link to a file that is not there is a file that cannot be read: it is never taken for a missing
// one. Any thread may call these. Loading waits for the lock only a moment, and then reads the file without
// it; writing waits until the deadline, and then fails with `EWOULDBLOCK`.

/// With unique ids, and with what copies that ended left pending (`LeftRecords`), which are merged into the
/// file when its lock is free.
[[nodiscard]] platform::Result<CleanupHistory> loadHistory(const FilePath& file);
/// Replaces the file whole. A history that would be too large to load fails with `EFBIG`.
[[nodiscard]] platform::Result<> saveHistory(const FilePath& file, const CleanupHistory& history);
/// Writes the changes, and what copies that ended left pending, into what the file holds now, and returns
/// that; `pending` then forgets the changes. A file that cannot be loaded stays.
[[nodiscard]] platform::Result<CleanupHistory> saveHistoryChanges(const FilePath& file,
                                                                  const HistoryChanges& changes,
                                                                  PendingRecords* pending,
                                                                  platform::FileLock::Deadline deadline);
/// False where the history's lock keeps away only the copies of this machine. Does not wait.
[[nodiscard]] bool historyLockReachesOtherMachines(const FilePath& file);

// The lines of a file of `PendingRecords`.
[[nodiscard]] std::string pendingLine(const HistoryChanges& changes);
[[nodiscard]] std::string pendingMovedLine(const QUuid& batch, HistoryDate date, const CleanupItem& item,
                                           bool arrived);
/// Adds what the line holds; one that is not whole adds nothing. `going` holds the items of files that were
/// going to the Trash, and not yet known to be there.
void readPendingLine(std::string_view line, HistoryChanges& into, std::set<QUuid>& going);
/// Whether the file still loads with the batches added.
[[nodiscard]] bool hasRoomFor(const FilePath& file, std::span<const CleanupBatch> batches);

[[nodiscard]] platform::Result<std::vector<FilePath>> loadExclusions(const FilePath& file);

/// The format has no way to spell a path that is not UTF-8. Such a folder is an error, and the rest are
/// saved.
[[nodiscard]] platform::Result<> saveExclusions(const FilePath& file, std::span<const FilePath> folders);

struct ExclusionChange {
    FilePath folder;
    bool excluded = false; ///< Added, or else removed wherever it stands.
};
/// Writes the changes into what the file holds now. `written` receives the folders once they are written, as
/// `saveExclusions` writes them.
[[nodiscard]] platform::Result<> saveExclusionChanges(const FilePath& file,
                                                      std::span<const ExclusionChange> changes,
                                                      std::optional<std::vector<FilePath>>& written,
                                                      platform::FileLock::Deadline deadline);

} // namespace korvane::model
