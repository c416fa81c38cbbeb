/*
 * Reads go through openRegularFile, which yields a descriptor only for a regular file;
 * readBeginning and readWhole then draw bytes from it up to the caller's limit. Replacement runs
 * the other way: writeAtomically resolves links, fills a StagedFile in the target's folder and
 * renames it over the target, while removeStagedCopies finds leftovers by the same stagedPrefix.
 * Failures come back as Result values, except that identityOf gives nullopt and removeStagedCopies
 * reports nothing.
 */
#include "platform/files/files.h"

#include "platform/files/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

namespace korvane::platform {
namespace {

using namespace Qt::StringLiterals;

/// The system would stop reading at a NUL, and so answer for a different path.
bool namesNoFile(const FilePath& path) {
    return path.bytes().contains('\0');
}

// A count below what was asked for is taken as the end of the file. With a limit of 100,000 the
// first round asks for 65,536 bytes and the second for 34,464; a limit of 0 reads nothing.
Result<std::string> readUpTo(const Descriptor& file, std::size_t limit) {
    std::string bytes;
    std::array<char, 65'536> buffer;
    while (bytes.size() < limit) {
        const std::size_t wanted = std::min(buffer.size(), limit - bytes.size());
        const auto count = file.read_fully({buffer.data(), wanted});
        if (!count) {
            return systemFailure(count.error().value());
        }
        bytes.append(buffer.data(), *count);
        if (*count < wanted) {
            break;
        }
    }
    return bytes;
}

/// The name of the file that becomes `target`, without its six random characters.
std::string stagedPrefix(const FilePath& target) {
    return ".korvane-" + std::string(target.name()) + "-";
}

Result<> renameReplacing(const FilePath& from, const FilePath& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? Result<>() : systemFailure();
}

} // namespace

Result<Descriptor> openRegularFile(const FilePath& path, Links links, int folder) {
    if (namesNoFile(path)) {
        return systemFailure(EINVAL);
    }
    // Without O_NONBLOCK, opening a pipe would wait for a writer. O_NOFOLLOW refuses a link only
    // as the last component; links among the folders before it are still followed.
    const int flags =
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::refuse ? O_NOFOLLOW : 0);
    Descriptor file(::openat(folder, path.c_str(), flags));
    struct stat status{};
    if (!file || ::fstat(file.get(), &status) != 0) {
        return systemFailure();
    }
    // The type is that of the open descriptor, so the name cannot come to mean another file
    // between check and use. A folder opens for reading without error, hence EISDIR is made here.
    if (!S_ISREG(status.st_mode)) {
        return S_ISDIR(status.st_mode) ? systemFailure(EISDIR) : failure(u"Not a regular file"_s);
    }
    return file;
}

Result<std::string> readBeginning(const FilePath& path, std::size_t limit, Links links, int folder) {
    const auto file = openRegularFile(path, links, folder);
    return file ? readUpTo(*file, limit) : std::unexpected(file.error());
}

Result<std::string> readWhole(const FilePath& path, std::size_t limit) {
    const auto file = openRegularFile(path);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (struct stat status{}; ::fstat(file->get(), &status) == 0 && std::cmp_greater(status.st_size, limit)) {
        return systemFailure(EFBIG);
    }
    auto bytes = readUpTo(*file, limit);
    // The file may have grown, or be one of those that report no size.
    if (char surplus = 0; bytes && bytes->size() == limit && ::read(file->get(), &surplus, 1) > 0) {
        return systemFailure(EFBIG);
    }
    return bytes;
}

Result<> writeAll(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(::write(file.get(), bytes.data(), bytes.size()));
        if (count < 0) {
            return systemFailure();
        }
        bytes.remove_prefix(count);
    }
    return {};
}

Result<> writeAtomically(const FilePath& path, std::string_view contents) {
    // Someone who made the file a link wants it to stay one.
    const FilePath target = path.resolved();
    std::error_code error;
    std::filesystem::create_directories(target.parent().bytes(), error);
    if (error) {
        return systemFailure(error.value());
    }
    // The staged file starts with mode 0600 and keeps it when there is no old file to copy a mode
    // from. A return before it is published lets its destructor remove it.
    auto staged = StagedFile::create(target, stagedPrefix(target));
    if (!staged) {
        return std::unexpected(staged.error());
    }
    // A file that its owner made read-only, or shared with others, stays so.
    if (struct stat old{};
        ::stat(target.c_str(), &old) == 0 && ::fchmod(staged->descriptor().get(), old.st_mode & 07777) != 0) {
        return systemFailure();
    }
    const auto written = writeAll(staged->descriptor(), contents);
    return written ? staged->publish(renameReplacing) : written;
}

void removeStagedCopies(const FilePath& path) {
    const FilePath target = path.resolved();
    const std::string prefix = stagedPrefix(target);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent().bytes(), error)) {
        // For a target a.txt the prefix has 15 characters, so only names of 21 match: one left for
        // a.txt-b has 23 and is kept. The link test is separate because is_regular_file follows
        // links.
        const std::string name = entry.path().filename();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(error) &&
            !entry.is_symlink(error)) {
            ::unlink(entry.path().c_str());
        }
    }
}

std::optional<FileIdentity> identityOf(const FilePath& path) {
    struct stat status{};
    if (namesNoFile(path) || ::lstat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{.device = status.st_dev, .inode = status.st_ino};
}

} // namespace korvane::platform
