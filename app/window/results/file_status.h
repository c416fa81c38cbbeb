// What a content comparison has to say about a file.
#pragma once

#include "model/finder_model.h"

namespace korvane::window {

/// The place, counted from 1, of the first of the folders that holds the file. All paths must be resolved.
[[nodiscard]] std::optional<std::int64_t> priorityOf(const platform::FilePath& file,
                                                     std::span<const platform::FilePath> preferredFolders);

/// Why this member of an identical set would stay, or that it would not.
[[nodiscard]] QString keepReason(const model::FinderModel& model, const model::MatchFile& file);

/// Empty until contents are compared.
[[nodiscard]] QString statusLine(const model::FinderModel& model, const model::MatchFile& file);

} // namespace korvane::window
