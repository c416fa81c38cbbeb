#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace korvane::platform {
namespace {

constexpr long fuseMagic = 0x65735546;

/// Whether the kernel keeps the lock itself: then a FUSE server was not asked, and the other machines that it
/// serves do not see it.
bool isKeptHere(const Descriptor& lock) {
    struct stat status{};
    if (::fstat(lock.get(), &status) != 0) {
        return false;
    }
    char device[64];
    std::snprintf(device, sizeof device, " %02x:%02x:%llu ", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.contains("OFDLCK") && line.contains(device)) {
            return true;
        }
    }
    return false;
}

} // namespace

Result<FileLock> FileLock::acquire(const FilePath& file, Deadline deadline, Purpose purpose) {
    const FilePath target = file.resolved();
    const FilePath path = target.parent() / ("." + std::string(target.name()) + ".lock");
    // Written to never, but an NFS client locks only what it may write.
    Descriptor lock(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock) {
        return systemFailure();
    }
    // One byte of the file for each purpose, which need not be there.
    struct flock part{
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = purpose == Purpose::turns ? 1 : 0, .l_len = 1};
    auto pause = std::chrono::milliseconds(1);
    while (::fcntl(lock.get(), F_OFD_SETLK, &part) != 0) {
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) {
            return FileLock(std::move(lock), false);
        }
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            return systemFailure();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return systemFailure(EWOULDBLOCK);
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            pause,
            std::max<std::chrono::steady_clock::duration>(deadline - std::chrono::steady_clock::now(), {})));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    struct statfs volume{};
    const bool fuse = ::fstatfs(lock.get(), &volume) == 0 && volume.f_type == fuseMagic;
    const bool reaches = !fuse || !isKeptHere(lock);
    return FileLock(std::move(lock), reaches);
}

} // namespace korvane::platform
