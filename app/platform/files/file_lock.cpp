#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

namespace korvane::platform {

Result<FileLock> FileLock::acquire(const FilePath& file) {
    const FilePath path = file.parent() / ("." + std::string(file.name()) + ".lock");
    // Written to never, but an NFS client locks only what it may write.
    Descriptor lock(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock) {
        return systemFailure();
    }
    if (TEMP_FAILURE_RETRY(::flock(lock.get(), LOCK_EX)) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
        return systemFailure();
    }
    return FileLock(std::move(lock));
}

} // namespace korvane::platform
