// The checks that every reading of a file's contents, and every move, has to pass.
#include "contents/opened_contents.h"
#include "lib/file_record.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>

#include <cerrno>
#include <utility>

namespace korvane::engine {
namespace {

bool describes(const FileRecord& record, const Status& status) {
    return S_ISREG(status.st_mode) && FileRecord::of(record.path, status, record.group) == record;
}

/// Three system calls where `realpath` makes one for each folder on the way. False proves nothing: the kernel
/// may be too old, or a sandbox may refuse the call.
bool is_unchanged_and_reached_without_links(const FileRecord& record) {
    const open_how how{.flags = O_PATH | O_CLOEXEC, .resolve = RESOLVE_NO_SYMLINKS};
    const Descriptor file(static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, record.path, &how, sizeof how)));
    Status status;
    return file && ::fstat(file.get(), &status) == 0 && describes(record, status);
}

} // namespace

Result<> FileRecord::verify() const {
    if (is_unchanged_and_reached_without_links(*this)) {
        return {};
    }
    const auto status = link_status(path);
    if (!status) {
        return std::unexpected(status.error());
    }
    const std::string parent(parent_folder(path));
    const auto canonical_parent = canonical_path(parent);
    if (!canonical_parent) {
        return std::unexpected(canonical_parent.error());
    }
    if (*canonical_parent != parent || !describes(*this, *status)) {
        return failure("The file or its location changed since the scan.");
    }
    return {};
}

Result<OpenedContents> FileRecord::open_contents() const {
    if (const auto verified = verify(); !verified) {
        return std::unexpected(verified.error());
    }
    // Since that check the file may have been swapped for a link, or for a pipe that would block for ever.
    Descriptor file(::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    Status status;
    if (!file || ::fstat(file.get(), &status) != 0) {
        return system_failure(errno);
    }
    if (!describes(*this, status)) {
        return failure("The file changed while opening it.");
    }
    return OpenedContents::of(std::move(file));
}

} // namespace korvane::engine
