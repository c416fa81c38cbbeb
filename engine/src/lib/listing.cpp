#include "lib/listing.h"

#include <korvane/descriptor.h>

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <tuple>

namespace korvane::engine {

Listing::Listing(DIR* stream, const std::string& folder)
    : stream_(stream), path_(folder == "/" ? folder : folder + '/'), name_start_(path_.size()) {}

Result<Listing> Listing::open(const std::string& folder) {
    Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    DIR* stream = descriptor ? ::fdopendir(descriptor.get()) : nullptr;
    if (stream == nullptr) {
        return system_failure(errno);
    }
    std::ignore = descriptor.release();
    return Listing(stream, folder);
}

Result<bool> Listing::advance() {
    while (true) {
        errno = 0;
        entry_ = ::readdir(stream_.get());
        if (entry_ == nullptr) {
            return errno == 0 ? Result<bool>(false) : system_failure(errno);
        }
        if (const std::string_view name = entry_->d_name; name != "." && name != "..") {
            path_.resize(name_start_);
            path_ += name;
            return true;
        }
    }
}

Result<EntryKind> Listing::kind() const {
    unsigned type = entry_->d_type;
    if (type == DT_UNKNOWN) {
        const auto found = status();
        if (!found) {
            return std::unexpected(found.error());
        }
        type = IFTODT(found->st_mode);
    }
    switch (type) {
    case DT_REG:
        return EntryKind::File;
    case DT_DIR:
        return EntryKind::Folder;
    default:
        return EntryKind::Other;
    }
}

Result<Status> Listing::status() const {
    // Asking the open folder spares the system the way from "/". It would also answer for a path that is too
    // long for any later call, so that case and every failure are left to the whole path.
    Status status;
    if (path_.size() < PATH_MAX &&
        ::fstatat(::dirfd(stream_.get()), entry_->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return status;
    }
    return link_status(path_.c_str());
}

} // namespace korvane::engine
