#pragma once

#include "model/content_matches.h"
#include "model/operation_control.h"
#include "model/scan_settings.h"
#include "platform/trash/trash.h"

#include <korvane/engine.h>

#include <functional>
#include <mutex>
#include <unordered_map>

namespace korvane::model {

struct Comparison {
    std::optional<std::vector<IdenticalSet>> sets; ///< None when the comparison was stopped.
    std::vector<FileIssue> issues;
};

struct TrashOutcome {
    std::size_t moved = 0;
    std::vector<FileIssue> issues;
    std::unordered_map<FilePath, FilePath> trashPaths; ///< From where each moved file was to where it is.
    /// Of the moved files, by where they were.
    std::unordered_map<FilePath, platform::TrashStamp> trashStamps;
};

/// What a move has done so far. The thread that moves adds to it, file by file; any thread may read it.
class TrashLog {
public:
    [[nodiscard]] TrashOutcome soFar() const {
        const std::scoped_lock lock(mutex_);
        return outcome_;
    }

    template <typename Change>
    void change(Change change) {
        const std::scoped_lock lock(mutex_);
        change(outcome_);
    }

private:
    mutable std::mutex mutex_;
    TrashOutcome outcome_;
};
/// Told on the worker of each file twice: right before it goes to the Trash, with its name there and with
/// `arrived` false, and as soon as it is there, with its stamp.
using MovedFile = std::function<void(const FilePath& file, const FilePath& inTrash, bool arrived,
                                     const std::optional<platform::TrashStamp>& stamp)>;

/// One scan and the engine's handle on it: the only place where the application calls the engine. It is made
/// and used on the worker, never changes, and may be destroyed on any thread.
class Snapshot {
public:
    /// Scans those of the folders that are not excluded.
    [[nodiscard]] static Snapshot read(std::span<const FilePath> folders, const ScanSettings& settings,
                                       std::shared_ptr<const FolderAccess> access,
                                       OperationControl& operation);

    /// False when nothing could be scanned, or the scan was cancelled. The two calls below need a handle.
    [[nodiscard]] bool hasHandle() const { return handle_ != nullptr; }
    /// The engine's candidate groups.
    [[nodiscard]] const MatchGroups& groups() const { return groups_; }
    [[nodiscard]] const std::vector<FileIssue>& issues() const { return issues_; }

    [[nodiscard]] Comparison checkContents(OperationControl& operation) const;

    /// Moves to the Trash each file that passes the engine's last proof, and notes each in `log` as it goes.
    /// `moved` is told of each file too, on the worker: right before it goes in, and once it is there.
    [[nodiscard]] TrashOutcome trash(std::span<const DFChoice> choices, TrashLog& log,
                                     const MovedFile& moved = {}) const;

    /// One group for each identical set.
    [[nodiscard]] MatchGroups confirmedGroups(std::span<const IdenticalSet> sets) const;

private:
    Snapshot() = default;

    std::unique_ptr<DFScan, void (*)(DFScan*)> handle_{nullptr, df_free};
    MatchGroups groups_;
    std::vector<FileIssue> issues_;
    std::shared_ptr<const FolderAccess> folderAccess_;
};

} // namespace korvane::model
