#pragma once

#include "lib/error.h"
#include "lib/path.h"

#include <cstddef>
#include <cstdint>

namespace korvane::engine {

class FileWatch;
class OpenedContents;

/// What a file is, whatever path leads to it.
struct FileId {
    std::uint64_t device;
    std::uint64_t inode;

    [[nodiscard]] static FileId of(const Status& status) { return {status.st_dev, status.st_ino}; }
    bool operator==(const FileId&) const = default;
};

struct Timestamp {
    std::int64_t seconds;
    std::int64_t nanoseconds;

    bool operator==(const Timestamp&) const = default;
};

/// One candidate file as the scan saw it.
struct FileRecord {
    const char* path; ///< Canonical. It lives as long as the `Scan` that holds this record.
    FileId id;
    std::uint64_t size;
    Timestamp modified;
    std::size_t group; ///< The file number of the first record of its candidate group.

    [[nodiscard]] static FileRecord of(const char* path, const Status& status, std::size_t group) {
        return {path,
                FileId::of(status),
                static_cast<std::uint64_t>(status.st_size),
                {status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
                group};
    }
    bool operator==(const FileRecord&) const = default;

    /// Succeeds when the file is unchanged and no folder on the way to it has become a symbolic link.
    [[nodiscard]] Result<> verify() const;

    /// Verifies the file and opens it for reading. It never blocks and never follows a link.
    [[nodiscard]] Result<OpenedContents> open_contents() const;

    /// Succeeds when the path still leads to the file, unchanged: the check once a file that `open_contents`
    /// opened has been read. The folders on the way were proved by that open, and are proved again before a
    /// move.
    [[nodiscard]] Result<> verify_after_reading() const;

    /// Succeeds when both files are unchanged and hold the same bytes, which are all read again. `notices` is
    /// an inotify instance, kept by the caller for a whole batch, that tells of changes while they are read;
    /// with -1 only the change times tell. It gives the watch of this file, which goes on seeing changes from
    /// before its reading for as long as the caller keeps it.
    [[nodiscard]] Result<FileWatch> verify_against(const FileRecord& keeper, int notices) const;

    /// As `verify`, and gives a watch of the file from before the check, as `verify_against` does.
    [[nodiscard]] Result<FileWatch> verify_watched(int notices) const;

    /// Whether both paths may lead to one directory entry, as through a bind mount, an overlay, a FUSE view
    /// or a share, or as one folder spelled in two cases, so that moving either could take away both. Two
    /// hard links are two entries, unless one of them is reached only through a mount of the file by itself.
    [[nodiscard]] Result<bool> is_same_entry(const FileRecord& other) const;
};

} // namespace korvane::engine
