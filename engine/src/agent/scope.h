#pragma once

#include "agent/report.h"
#include "agent/result.h"
#include "lib/file_record.h"

#include <korvane/mount_table.h>

#include <memory>
#include <span>

namespace korvane::agent {

/// The folders that the user allowed on the command line. Nothing can change them afterwards.
class Scope {
public:
    using Mounts = std::shared_ptr<const places::MountTable>;

    /// Validates the folders as they were typed, against the table of mounts that the command read. Their
    /// order is kept, and is the priority of the preferred ones.
    [[nodiscard]] static Result<Scope> create(std::span<const std::string> roots,
                                              std::span<const std::string> preferred,
                                              const Mounts& mounts = places::MountTable::read_shared());

    /// Scans afresh, reading only, with the table of mounts as it is now unless the command read it already.
    /// It fails when a root is no longer the folder that was allowed, or when no root can be listed; any
    /// other problem is an issue of the report.
    [[nodiscard]] Result<Report> scan(const Mounts& mounts = places::MountTable::read_shared()) const;

private:
    Scope() = default;

    /// Succeeds while the root at this position is still the very folder that was allowed.
    [[nodiscard]] Result<> check_root(std::size_t position) const;

    std::vector<std::string> roots_;
    std::vector<engine::FileId> root_ids_;
    std::vector<std::string> preferred_;
};

} // namespace korvane::agent
