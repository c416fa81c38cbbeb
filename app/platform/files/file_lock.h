#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <korvane/descriptor.h>

#include <chrono>

namespace korvane::platform {

/// Keeps the other writers of a file away, in this program and in other copies of it, also on another machine
/// that shares the folder. A writer holds it from before it reads the file until it has replaced it. The lock
/// is the hidden file beside the one that is written, the target of a link, named after it with `.lock`
/// added, which is made when it is missing and stays. It is a record lock of its own open file, which NFS and
/// the FUSE servers that implement locks carry to the other machines; `flock` they keep to themselves.
class FileLock {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    /// What it keeps others from: writing the file, or another task that the copies of the program take turns
    /// at. Each is a lock of its own.
    enum class Purpose { writing, turns };

    /// Waits until no other holds it, but never past the deadline: a copy that holds it and is stopped may
    /// hold it for hours. Then it fails with `EWOULDBLOCK`. Fails too where the lock file cannot be opened,
    /// as in a read-only folder or one that does not exist. Where the file system has no locks, it is held at
    /// once.
    [[nodiscard]] static Result<FileLock> acquire(const FilePath& file, Deadline deadline,
                                                  Purpose purpose = Purpose::writing);

    /// False where the lock keeps away only the programs of this machine, as on a FUSE mount whose server
    /// does not implement locks, or where there are none.
    [[nodiscard]] bool reachesOtherMachines() const { return reachesOtherMachines_; }

private:
    FileLock(Descriptor lock, bool reachesOtherMachines)
        : lock_(std::move(lock)), reachesOtherMachines_(reachesOtherMachines) {}

    Descriptor lock_; ///< Closing it lets go.
    bool reachesOtherMachines_ = true;
};

} // namespace korvane::platform
