#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <korvane/descriptor.h>

namespace korvane::platform {

/// Keeps the other writers of a file away, in this program and in other copies of it, also on another machine
/// that shares the folder. A writer holds it from before it reads the file until it has replaced it. The lock
/// is the hidden file beside it, named after it with `.lock` added, which is made when it is missing and
/// stays.
class FileLock {
public:
    /// Waits until no other holds it. Fails where the lock file cannot be opened, as in a read-only folder or
    /// one that does not exist. Where the file system has no locks, it is held at once.
    [[nodiscard]] static Result<FileLock> acquire(const FilePath& file);

private:
    explicit FileLock(Descriptor lock) : lock_(std::move(lock)) {}

    Descriptor lock_; ///< Closing it lets go.
};

} // namespace korvane::platform
