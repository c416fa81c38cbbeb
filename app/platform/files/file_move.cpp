#include "platform/files/file_move.h"

#include "platform/files/files.h"
#include "platform/files/staged_file.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view resourceForkAttribute = "user.com.apple.ResourceFork";

/// Fails with `errno`, after taking back the name that this move made.
Result<> abandon(const FilePath& destination) {
    const auto error = systemFailure();
    ::unlink(destination.c_str());
    return error;
}

/// Takes the source's name away once its copy is at the destination, unless another program has put another
/// file under it meanwhile.
Result<> removeSource(int folder, const FilePath& source, const FilePath& destination,
                      const struct stat& copied) {
    struct stat now{};
    if (::fstatat(folder, source.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Result<>() : abandon(destination);
    }
    if (now.st_dev != copied.st_dev || now.st_ino != copied.st_ino) {
        return {};
    }
    return ::unlinkat(folder, source.c_str(), 0) == 0 ? Result<>() : abandon(destination);
}

/// For file systems whose rename cannot refuse to replace: making a name can refuse. Without hard links there
/// is no such way, and a rename over the name would replace whatever another program saved there meanwhile.
Result<> linkAndUnlink(int folder, const FilePath& source, const FilePath& destination) {
    if (::linkat(folder, source.c_str(), AT_FDCWD, destination.c_str(), 0) != 0) {
        return systemFailure(errno == EPERM ? ENOTSUP : errno);
    }
    return ::unlinkat(folder, source.c_str(), 0) == 0 ? Result<>() : abandon(destination);
}

/// Holes stay holes: a disk image may be far larger than the room that it takes.
Result<> copyContents(int from, int to, off_t size) {
    for (off_t position = 0; (position = ::lseek(from, position, SEEK_DATA)) >= 0;) {
        const off_t hole = ::lseek(from, position, SEEK_HOLE);
        if (hole < 0 || ::lseek(to, position, SEEK_SET) < 0) {
            return systemFailure();
        }
        if (const ssize_t count = TEMP_FAILURE_RETRY(::sendfile(to, from, &position, hole - position));
            count <= 0) {
            return systemFailure(count < 0 ? errno : EIO);
        }
    }
    const bool reachedEnd = errno == ENXIO;
    return reachedEnd && ::ftruncate(to, size) == 0 ? Result<>() : systemFailure();
}

Result<> copyAttributes(int from, int to) {
    std::string names(XATTR_LIST_MAX, '\0');
    const ssize_t length = ::flistxattr(from, names.data(), names.size());
    if (length < 0) {
        return errno == ENOTSUP ? Result<>() : systemFailure();
    }
    std::string value(XATTR_SIZE_MAX, '\0');
    for (const char* name = names.data(); name < names.data() + length; name += std::strlen(name) + 1) {
        const ssize_t size = ::fgetxattr(from, name, value.data(), value.size());
        if (size >= 0 && ::fsetxattr(to, name, value.data(), size, 0) == 0) {
            continue;
        }
        // The system's own attributes, such as labels, are the new volume's to decide. Of the user's, only
        // the resource fork is contents: the others, such as where a download came from, stay behind on a
        // volume that cannot hold them, as they do with `cp`.
        const std::string_view attribute(name);
        const bool cannotHold = size >= 0 && (errno == ENOTSUP || errno == E2BIG);
        if (attribute == resourceForkAttribute && cannotHold) {
            return failure(u"The destination can’t hold the file’s resource fork"_s);
        }
        if (attribute.starts_with("user.") && !cannotHold) {
            return systemFailure();
        }
    }
    return {};
}

Result<> copyStatus(const struct stat& status, int to) {
    // A set-ID bit must not pass to another owner.
    const bool ownerKept = ::fchown(to, status.st_uid, status.st_gid) == 0;
    const mode_t mode = status.st_mode & (ownerKept ? ALLPERMS : ACCESSPERMS);
    // A volume without permissions, such as a memory card, refuses every mode.
    if (::fchmod(to, mode) != 0 && errno != EPERM && errno != ENOTSUP) {
        return systemFailure();
    }
    const std::array times{status.st_atim, status.st_mtim};
    return ::futimens(to, times.data()) == 0 ? Result<>() : systemFailure();
}

Result<> copyFile(int from, int to) {
    struct stat before{};
    if (::fstat(from, &before) != 0) {
        return systemFailure();
    }
    Result<> copied = copyContents(from, to, before.st_size);
    copied = copied ? copyAttributes(from, to) : copied;
    copied = copied ? copyStatus(before, to) : copied;

    struct stat after{};
    if (copied && (::fstat(from, &after) != 0 || after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
                   after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)) {
        return failure(u"The file changed while it was being copied"_s);
    }
    return copied;
}

Result<> moveAcrossVolumes(int folder, const FilePath& source, const FilePath& destination) {
    const auto original = openRegularFile(source, Links::refuse, folder);
    if (!original) {
        return std::unexpected(original.error());
    }
    auto copy = StagedFile::create(destination);
    if (!copy) {
        return std::unexpected(copy.error());
    }
    struct stat identity{};
    if (::fstat(original->get(), &identity) != 0) {
        return systemFailure();
    }
    Result<> moved = copyFile(original->get(), copy->descriptor().get());
    moved = moved ? copy->publish([](const FilePath& from, const FilePath& to) {
        return renameWithoutReplacing(from, to);
    })
                  : moved;
    return moved ? removeSource(folder, source, destination, identity) : moved;
}

} // namespace

Result<> renameWithoutReplacing(const FilePath& source, const FilePath& destination, int sourceFolder) {
    if (::renameat2(sourceFolder, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    return errno == EINVAL || errno == ENOSYS ? linkAndUnlink(sourceFolder, source, destination)
                                              : systemFailure();
}

Result<> moveWithoutReplacing(const FilePath& source, const FilePath& destination, int sourceFolder) {
    const auto renamed = renameWithoutReplacing(source, destination, sourceFolder);
    return renamed || renamed.error().number != EXDEV ? renamed
                                                      : moveAcrossVolumes(sourceFolder, source, destination);
}

} // namespace korvane::platform
