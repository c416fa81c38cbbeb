// What a content comparison has to say about a file or a group.
#pragma once

#include "model/finder_model.h"

namespace korvane::window {

/// The files of the group's identical set, in the set's order; none unless it holds exactly one such set.
[[nodiscard]] std::optional<std::vector<const model::MatchFile*>>
verifiedCopySet(const model::FinderModel& model, const model::MatchGroup& group);

/// Why this member of an identical set would stay, or that it would not.
[[nodiscard]] QString keepReason(const model::FinderModel& model, const model::MatchFile& file);

/// Empty until contents are compared.
[[nodiscard]] QString statusLine(const model::FinderModel& model, const model::MatchFile& file);

} // namespace korvane::window
