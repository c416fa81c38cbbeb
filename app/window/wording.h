// Phrases that several areas of the window share.
#pragma once

#include "model/results.h"

#include <span>

namespace korvane::window {

/// "3 folders selected"
[[nodiscard]] QString foldersSelectedText(std::size_t count);

/// The full paths, one on each line.
[[nodiscard]] QString pathLines(std::span<const platform::FilePath> paths);

/// "1 location", "3 locations"
[[nodiscard]] QString locationsText(std::size_t count);

/// "1 extra copy", "3 extra copies"
[[nodiscard]] QString extraCopiesText(std::size_t count);

/// "Search finished in 12.3 seconds"
[[nodiscard]] QString searchDuration(double seconds);

} // namespace korvane::window
