// The two files in which the application keeps anything. One that does not exist loads as an empty list.
#pragma once

#include "model/cleanup_history.h"
#include "platform/files/error.h"

#include <span>

namespace korvane::model {

/// What either file may grow to, and be loaded from: room for about 800,000 history entries.
inline constexpr std::size_t largestSavedFile = 256'000'000;

[[nodiscard]] FilePath defaultHistoryURL();

/// The exclusions lie beside the history.
[[nodiscard]] FilePath settingsURLBeside(const FilePath& historyURL);

// Each is read and written under its `FileLock`, as another copy of the application may be running beside
// this one, and what a writer that was killed left beside it is removed then. A link to a file that is not
// there is a file that cannot be read: it is never taken for a missing one. Any thread may call these.

/// With unique ids.
[[nodiscard]] platform::Result<CleanupHistory> loadHistory(const FilePath& file);
/// Replaces the file whole. A history that would be too large to load fails with `EFBIG`.
[[nodiscard]] platform::Result<> saveHistory(const FilePath& file, const CleanupHistory& history);
/// Writes the changes into what the file holds now, and returns that. A file that cannot be loaded stays.
[[nodiscard]] platform::Result<CleanupHistory> saveHistoryChanges(const FilePath& file,
                                                                  const HistoryChanges& changes);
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
                                                      std::optional<std::vector<FilePath>>& written);

} // namespace korvane::model
