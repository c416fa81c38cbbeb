#pragma once

#include "agent/report.h"
#include "agent/result.h"
#include "lib/file_record.h"

#include <span>

namespace korvane::agent {

/// The folders that the user allowed on the command line. Nothing can change them afterwards.
class Scope {
public:
    /// Validates the folders as they were typed. Their order is kept, and is the priority of the preferred
    /// ones.
    [[nodiscard]] static Result<Scope> create(std::span<const std::string> roots,
                                              std::span<const std::string> preferred);

    /// Scans afresh, reading only. It fails when a root is no longer the folder that was allowed, or when no
    /// root can be listed; any other problem is an issue of the report.
    [[nodiscard]] Result<Report> scan() const;

private:
    Scope() = default;

    /// Succeeds while the root at this position is still the very folder that was allowed.
    [[nodiscard]] Result<> check_root(std::size_t position) const;

    std::vector<std::string> roots_;
    std::vector<engine::FileId> root_ids_;
    std::vector<std::string> preferred_;
};

} // namespace korvane::agent
