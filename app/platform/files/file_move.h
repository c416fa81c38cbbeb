// Moves that never replace anything: a destination that is taken fails with `EEXIST`. The source's name is
// the caller's own, as that of an item in the Trash is: no other program saves under it. After any failure
// the file is where it was and nothing is left at the destination. Any thread may call these.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

#include <fcntl.h>

namespace korvane::platform {

/// Within one volume; otherwise it fails with `EXDEV`. The source may be named relative to an opened folder.
/// Where the volume can refuse neither a rename nor a link that would replace a file, as exFAT through FUSE
/// cannot, nothing moves and it fails with `ENOTSUP`.
[[nodiscard]] Result<> renameWithoutReplacing(const FilePath& source, const FilePath& destination,
                                              int sourceFolder = AT_FDCWD);

/// Also across volumes, where a regular file goes only once its copy is complete and on the disk, with mode,
/// times and extended attributes.
[[nodiscard]] Result<> moveWithoutReplacing(const FilePath& source, const FilePath& destination,
                                            int sourceFolder = AT_FDCWD);

} // namespace korvane::platform
