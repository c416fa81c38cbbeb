// Reading and writing whole files. Any thread may call these.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <korvane/descriptor.h>

#include <fcntl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::platform {

enum class Links { follow, refuse };

/// Opens for reading and never blocks: a pipe, a device or a folder is an error. The path may be relative to
/// an opened folder.
[[nodiscard]] Result<Descriptor> openRegularFile(const FilePath& path, Links links = Links::follow,
                                                 int folder = AT_FDCWD);

/// The first `limit` bytes of a regular file, or all of a shorter one.
[[nodiscard]] Result<std::string> readBeginning(const FilePath& path, std::size_t limit,
                                                Links links = Links::follow, int folder = AT_FDCWD);

/// All of a regular file. One larger than `limit` is not read, and fails with `EFBIG`.
[[nodiscard]] Result<std::string> readWhole(const FilePath& path, std::size_t limit);

/// Writes all of the bytes at the file's position, however many calls that takes.
[[nodiscard]] Result<> writeAll(const Descriptor& file, std::string_view bytes);

/// Replaces the file, after creating its folder. Whatever happens, even a power cut, the file is afterwards
/// either the old one or the new one in full. The new one is written beside it under a hidden name of its
/// own.
[[nodiscard]] Result<> writeAtomically(const FilePath& path, std::string_view contents);

/// Removes what a `writeAtomically` of the file left when it was killed. Only for the holder of its
/// `FileLock`, as another writer's file would be removed too.
void removeStagedCopies(const FilePath& path);

/// What tells one stored file from another: hard links share it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

/// The identity of the directory entry itself, a link included; none when there is no such entry.
[[nodiscard]] std::optional<FileIdentity> identityOf(const FilePath& path);

/// Whether the name is taken, even by a link that leads nowhere.
[[nodiscard]] inline bool exists(const FilePath& path) {
    return identityOf(path).has_value();
}

} // namespace korvane::platform
