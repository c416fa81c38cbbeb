// Moves that never replace anything: a destination that is taken fails with `EEXIST`. After any failure the
// file is where it was and nothing is left at the destination. Any thread may call these.
#pragma once

#include "platform/files/error.h"
#include "platform/files/file_path.h"

namespace korvane::platform {

/// Within one volume; otherwise it fails with `EXDEV`.
[[nodiscard]] Result<> renameWithoutReplacing(const FilePath& source, const FilePath& destination);

/// Also across volumes, where a regular file goes only once its copy is complete and on the disk, with mode,
/// times and extended attributes.
[[nodiscard]] Result<> moveWithoutReplacing(const FilePath& source, const FilePath& destination);

} // namespace korvane::platform
