// The checks that every reading of a file's contents, and every move, has to pass.
#include "contents/file_watch.h"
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

/// Opens the path where no component of it is a symbolic link: one system call where `realpath` makes one for
/// each folder on the way. No descriptor proves nothing: the kernel may be too old, or a sandbox may refuse
/// the call.
Descriptor open_without_links(const char* path, std::uint64_t flags) {
    const open_how how{.flags = flags | O_CLOEXEC, .resolve = RESOLVE_NO_SYMLINKS};
    return Descriptor(static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path, &how, sizeof how)));
}

bool is_recorded_file(const FileRecord& record, const Descriptor& file) {
    Status status;
    return file && ::fstat(file.get(), &status) == 0 && describes(record, status);
}

} // namespace

Result<> FileRecord::verify() const {
    if (is_recorded_file(*this, open_without_links(path, O_PATH))) {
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

Result<FileWatch> FileRecord::verify_watched(int notices) const {
    // The watch is of the recorded file, which the check then finds at its path.
    const Descriptor file = open_without_links(path, O_PATH);
    FileWatch watch = is_recorded_file(*this, file) ? FileWatch::of(notices, file) : FileWatch();
    if (auto verified = verify(); !verified) {
        return std::unexpected(verified.error());
    }
    return watch;
}

Result<OpenedContents> FileRecord::open_contents() const {
    // One open that refuses links proves what `verify` does, and leaves no moment in which to swap the file
    // for a link, or for a pipe that would block for ever.
    constexpr int reading = O_RDONLY | O_NONBLOCK | O_NOCTTY;
    if (Descriptor file = open_without_links(path, reading); is_recorded_file(*this, file)) {
        return OpenedContents::of(std::move(file));
    }
    // Step by step, which also tells what is wrong.
    if (const auto verified = verify(); !verified) {
        return std::unexpected(verified.error());
    }
    // Since that check the file may have been swapped for a link, or for a pipe that would block for ever.
    Descriptor file(::open(path, reading | O_CLOEXEC | O_NOFOLLOW));
    Status status;
    if (!file || ::fstat(file.get(), &status) != 0) {
        return system_failure(errno);
    }
    if (!describes(*this, status)) {
        return failure("The file changed while opening it.");
    }
    return OpenedContents::of(std::move(file));
}

Result<> FileRecord::verify_after_reading() const {
    const auto status = link_status(path);
    if (!status) {
        return std::unexpected(status.error());
    }
    return describes(*this, *status) ? Result<>()
                                     : failure("The file or its location changed since the scan.");
}

} // namespace korvane::engine
