// The two files in which the application keeps anything. One that does not exist loads as an empty list.
#pragma once

#include "model/cleanup_history.h"
#include "platform/files/error.h"

#include <span>

namespace korvane::model {

[[nodiscard]] FilePath defaultHistoryURL();

/// The exclusions lie beside the history.
[[nodiscard]] FilePath settingsURLBeside(const FilePath& historyURL);

[[nodiscard]] platform::Result<CleanupHistory> loadHistory(const FilePath& file);
[[nodiscard]] platform::Result<> saveHistory(const FilePath& file, const CleanupHistory& history);

[[nodiscard]] platform::Result<std::vector<FilePath>> loadExclusions(const FilePath& file);

/// The format has no way to spell a path that is not UTF-8. Such a folder is an error, and the rest are
/// saved.
[[nodiscard]] platform::Result<> saveExclusions(const FilePath& file, std::span<const FilePath> folders);

} // namespace korvane::model
