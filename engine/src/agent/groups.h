#pragma once

#include "agent/report.h"
#include "lib/scan.h"

namespace korvane::agent {

/// Adds a group for each set, with the keeper that the report's preferred folders choose. The first set that
/// does not fit into a plan ends this with an issue.
void add_groups(Report& report, std::span<const engine::FileRecord> records,
                std::span<const engine::IdenticalSet> sets);

} // namespace korvane::agent
