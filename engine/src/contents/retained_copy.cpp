// The proof, made afresh right before a move, that the copy which stays holds all that the moved file does.
#include "contents/file_watch.h"
#include "contents/opened_contents.h"
#include "lib/file_record.h"
#include "lib/listing.h"
#include "lib/utf8.h"

#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <string>
#include <utility>

namespace korvane::engine {
namespace {

constexpr std::uint64_t chunk_size = 32'768;

Result<> read_exactly(const Descriptor& file, std::span<char> buffer) {
    const auto length = file.read_fully(buffer);
    if (!length) {
        return system_failure(length.error().value());
    }
    return *length == buffer.size() ? Result<>() : failure("failed to fill whole buffer");
}

Result<bool> equal_bytes(const Descriptor& first, const Descriptor& second, std::uint64_t length) {
    std::string first_chunk;
    std::string second_chunk;
    for (; length > 0; length -= first_chunk.size()) {
        first_chunk.resize(std::min(length, chunk_size));
        second_chunk.resize(first_chunk.size());
        if (const auto read = read_exactly(first, first_chunk); !read) {
            return std::unexpected(read.error());
        }
        if (const auto read = read_exactly(second, second_chunk); !read) {
            return std::unexpected(read.error());
        }
        if (first_chunk != second_chunk) {
            return false;
        }
    }
    return true;
}

/// Whether the kernel's notices are out of reach for now, as when the user's inotify instances or watches are
/// all taken, or /proc is not mounted.
bool is_unavailable(int error) {
    return error == ENOSPC || error == EMFILE || error == ENOENT;
}

/// Notices a change to either of two open files while they are read, even one whose modification time was
/// put back, or on a volume whose times are whole seconds: the change time catches the first, the kernel's
/// notice both. The notices come through an inotify instance that the caller keeps for a whole batch, since
/// making and closing one takes milliseconds; where there is none, or no watch can be had, the change time is
/// all it has.
class ChangeWatch {
public:
    static Result<ChangeWatch> of(int notices, const Descriptor& first, const Descriptor& second) {
        ChangeWatch watch(notices, first, second);
        for (int& number : watch.watches_) {
            const Descriptor& file = &number == watch.watches_.data() ? first : second;
            // The file that is open, whatever its path leads to by now.
            const std::string open_file = "/proc/self/fd/" + std::to_string(file.get());
            number =
                notices < 0 ? -1 : ::inotify_add_watch(notices, open_file.c_str(), IN_MODIFY | IN_ATTRIB);
            if (notices >= 0 && number < 0 && !is_unavailable(errno)) {
                return system_failure(errno);
            }
        }
        if (std::ranges::find(watch.watches_, -1) != watch.watches_.end()) {
            watch.forget();
        }
        const auto changed = watch.changes();
        if (!changed) {
            return std::unexpected(changed.error());
        }
        watch.changes_ = *changed;
        return watch;
    }

    ChangeWatch(ChangeWatch&& other) noexcept
        : notices_(std::exchange(other.notices_, -1)),
          watches_(other.watches_),
          first_(other.first_),
          second_(other.second_),
          changes_(other.changes_) {}
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;
    ChangeWatch& operator=(ChangeWatch&&) = delete;
    ~ChangeWatch() { forget(); }

    /// Whether either file has changed since the watch began.
    [[nodiscard]] Result<bool> saw_change() const {
        const auto changed = changes();
        if (!changed) {
            return std::unexpected(changed.error());
        }
        bool noticed = false;
        // The instance also holds what earlier watches of the batch left, such as the notice of their end.
        alignas(inotify_event) char notices[4096];
        for (ssize_t length = 0; notices_ >= 0 && (length = ::read(notices_, notices, sizeof notices)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                std::memcpy(&event, notices + at, sizeof event);
                noticed = noticed || ((event.mask & (IN_MODIFY | IN_ATTRIB)) != 0 &&
                                      std::ranges::find(watches_, event.wd) != watches_.end());
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        if (notices_ >= 0 && errno != EAGAIN) {
            return system_failure(errno);
        }
        return noticed || *changed != changes_;
    }

    /// The watch of the first file, which then goes on for as long as the result lives. Two hard links of one
    /// file share their watch.
    [[nodiscard]] FileWatch hand_over_first() {
        if (notices_ < 0) {
            return {};
        }
        if (watches_[1] == watches_[0]) {
            watches_[1] = -1;
        }
        return {notices_, std::exchange(watches_[0], -1)};
    }

private:
    using ChangeTimes = std::pair<Timestamp, Timestamp>;

    ChangeWatch(int notices, const Descriptor& first, const Descriptor& second)
        : notices_(notices), first_(&first), second_(&second) {}

    void forget() {
        for (int& number : watches_) {
            if (notices_ >= 0 && number >= 0) {
                ::inotify_rm_watch(notices_, number);
            }
            number = -1;
        }
        notices_ = -1;
    }

    [[nodiscard]] Result<ChangeTimes> changes() const {
        Status first;
        Status second;
        if (::fstat(first_->get(), &first) != 0 || ::fstat(second_->get(), &second) != 0) {
            return system_failure(errno);
        }
        return ChangeTimes{{first.st_ctim.tv_sec, first.st_ctim.tv_nsec},
                           {second.st_ctim.tv_sec, second.st_ctim.tv_nsec}};
    }

    int notices_;
    std::array<int, 2> watches_{-1, -1};
    const Descriptor* first_;
    const Descriptor* second_;
    ChangeTimes changes_{};
};

/// An empty fork equals an absent one.
Result<bool> equal_resource_forks(const OpenedContents& first, const OpenedContents& second) {
    const auto first_fork = first.read_resource_fork();
    if (!first_fork) {
        return std::unexpected(first_fork.error());
    }
    const auto second_fork = second.read_resource_fork();
    if (!second_fork) {
        return std::unexpected(second_fork.error());
    }
    return *first_fork == *second_fork;
}

Result<FileId> parent_id(const FileRecord& record) {
    const auto status = target_status(std::string(parent_folder(record.path)).c_str());
    return status ? Result<FileId>(FileId::of(*status)) : std::unexpected(status.error());
}

/// Whether the path still leads to the recorded file, and no second directory entry does.
bool has_single_link(const FileRecord& record) {
    const auto status = link_status(record.path);
    return status && FileId::of(*status) == record.id && status->st_nlink == 1;
}

/// A mount of the file by itself, which shows one of its entries without being one.
bool is_mount_root(const char* path) {
    struct statx status{};
    return ::statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, 0, &status) == 0 &&
           (status.stx_attributes & status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
}

/// An overlay, a FUSE server or a network share, which can show the files of another folder on this machine.
/// A FUSE server that drives a disk of its own, as for exFAT or NTFS, has that disk's device number, where a
/// view has one that is made up (major 0).
Result<bool> is_view(const char* path, const Status& status) {
    struct statfs volume{};
    if (::statfs(path, &volume) != 0) {
        return system_failure(errno);
    }
    switch (static_cast<unsigned long>(volume.f_type) & 0xFFFF'FFFF) {
    case FUSE_SUPER_MAGIC:
        return major(status.st_dev) == 0;
    case OVERLAYFS_SUPER_MAGIC:
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case V9FS_MAGIC:
        return true;
    default:
        return false;
    }
}

/// Whether two files on different devices may be one seen twice. A view passes on the change time of what it
/// shows, to the nanosecond, where a copy gets its own; its inode numbers prove nothing, as some make them
/// up.
Result<bool> may_be_one_file_seen_twice(const FileRecord& first, const FileRecord& second) {
    const auto status = link_status(first.path);
    if (!status) {
        return std::unexpected(status.error());
    }
    const auto other = link_status(second.path);
    if (!other) {
        return std::unexpected(other.error());
    }
    if (status->st_size != other->st_size || status->st_ctim.tv_sec != other->st_ctim.tv_sec ||
        status->st_ctim.tv_nsec != other->st_ctim.tv_nsec) {
        return false;
    }
    const auto view = is_view(first.path, *status);
    return !view || *view ? view : is_view(second.path, *other);
}

char folded(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// Whether the paths are one, spelled twice on a file system that ignores case: a folder chosen as Photos and
/// as photos. Of two folders that differ only in case, a file system that keeps both lists both.
Result<bool> is_spelled_twice(std::string_view first, std::string_view second) {
    if (first.size() != second.size() || first == second ||
        !std::ranges::equal(first, second, {}, folded, folded)) {
        return false;
    }
    const auto differing = static_cast<std::size_t>(std::ranges::mismatch(first, second).in1 - first.begin());
    const std::size_t start = first.rfind('/', differing) + 1;
    const std::size_t length = std::min(first.find('/', differing), first.size()) - start;
    auto listing = Listing::open(start == 1 ? "/" : std::string(first.substr(0, start - 1)));
    if (!listing) {
        return std::unexpected(listing.error());
    }
    bool first_listed = false;
    bool second_listed = false;
    for (;;) {
        const auto more = listing->advance();
        if (!more) {
            return std::unexpected(more.error());
        }
        if (!*more) {
            return !(first_listed && second_listed);
        }
        const std::string_view name = file_name(listing->path());
        first_listed = first_listed || name == first.substr(start, length);
        second_listed = second_listed || name == second.substr(start, length);
    }
}

} // namespace

Result<FileWatch> FileRecord::verify_against(const FileRecord& keeper, int notices) const {
    if (group != keeper.group || size != keeper.size) {
        return failure("The retained file is not a matching copy.");
    }
    const auto contents = open_contents();
    if (!contents) {
        return std::unexpected(contents.error());
    }
    const auto retained = keeper.open_contents();
    if (!retained) {
        return failure("Could not check the retained copy at " + path_text(keeper.path) + ": " +
                       retained.error().text);
    }

    // Reading takes time, in which either file may be changed behind the part already compared.
    auto watch = ChangeWatch::of(notices, contents->data_fork(), retained->data_fork());
    if (!watch) {
        return std::unexpected(watch.error());
    }
    auto equal = equal_bytes(contents->data_fork(), retained->data_fork(), size);
    if (equal.value_or(false)) {
        equal = equal_resource_forks(*contents, *retained);
    }
    if (!equal) {
        return std::unexpected(equal.error());
    }
    if (!*equal) {
        return failure("The contents differ from the retained copy.");
    }
    if (const auto changed = watch->saw_change(); !changed || *changed) {
        return changed ? failure("The file or its location changed since the scan.")
                       : std::unexpected(changed.error());
    }
    if (auto verified = keeper.verify(); !verified) {
        return std::unexpected(verified.error());
    }
    if (auto verified = verify(); !verified) {
        return std::unexpected(verified.error());
    }
    return watch->hand_over_first();
}

Result<bool> FileRecord::is_same_entry(const FileRecord& other) const {
    // A file can also be mounted by itself, under any name and in any folder.
    if (id == other.id && ((has_single_link(*this) && has_single_link(other)) || is_mount_root(path) ||
                           is_mount_root(other.path))) {
        return true;
    }
    if (id.device != other.id.device) {
        return may_be_one_file_seen_twice(*this, other);
    }
    if (id != other.id) {
        return is_spelled_twice(path, other.path);
    }
    if (file_name(path) != file_name(other.path)) {
        return false;
    }
    const auto parent = parent_id(*this);
    if (!parent) {
        return std::unexpected(parent.error());
    }
    const auto other_parent = parent_id(other);
    if (!other_parent) {
        return std::unexpected(other_parent.error());
    }
    return *parent == *other_parent;
}

} // namespace korvane::engine
