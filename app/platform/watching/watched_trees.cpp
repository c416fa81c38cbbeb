#include "platform/watching/watched_trees.h"

#include <korvane/mount_table.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace korvane::platform {
namespace {

/// A folder can be both an ancestor of one root and part of another, so each watch adds to what is there.
constexpr std::uint32_t ancestorEvents = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_MASK_ADD;
/// The nearest folder above a root that is gone, which is where it comes back.
constexpr std::uint32_t returnEvents = ancestorEvents | IN_CREATE | IN_MOVED_TO;
constexpr std::uint32_t folderEvents = ancestorEvents | IN_CREATE | IN_DELETE | IN_MOVE | IN_MODIFY |
                                       IN_ATTRIB | IN_CLOSE_WRITE | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

bool meansGone(int number) {
    return number == ENOENT || number == ENOTDIR;
}

std::set<FilePath> mountPointsAround(const std::vector<FilePath>& roots) {
    std::set<FilePath> points;
    const places::MountTable table = places::MountTable::read();
    for (const places::Mount* mount : table.reachable()) {
        FilePath point(mount->point);
        if (std::ranges::any_of(
                roots, [&](const FilePath& root) { return root.contains(point) || point.contains(root); })) {
            points.insert(std::move(point));
        }
    }
    return points;
}

} // namespace

WatchedTrees::WatchedTrees(std::vector<FilePath> roots, EventFence since, std::stop_token stop)
    : roots_(std::move(roots)),
      since_(since),
      stop_(std::move(stop)),
      inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      mountTable_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)),
      complete_(inotify_) {
    for (FilePath& root : roots_) {
        root = root.resolved();
    }
    mountPoints_ = mountPointsAround(roots_);
    watchRoots();
}

bool WatchedTrees::takeChanges() {
    // Only what is queued now: a busy folder would never let the queue run dry.
    int queued = 0;
    ::ioctl(inotify_.get(), FIONREAD, &queued);
    std::string buffer(queued, '\0');
    const ssize_t length = ::read(inotify_.get(), buffer.data(), buffer.size());
    for (ssize_t offset = 0; offset < length;) {
        inotify_event event{};
        std::memcpy(&event, &buffer[offset], sizeof event);
        handle(event, event.len > 0 ? &buffer[offset + sizeof event] : "");
        offset += static_cast<ssize_t>(sizeof event + event.len);
    }
    return std::exchange(changed_, false);
}

void WatchedTrees::followMounts() {
    // The table alone cannot tell: a drive put back at once can have the number of the one taken out.
    std::set<FilePath> points = mountPointsAround(roots_);
    std::swap(points, mountPoints_);
    points.insert(mountPoints_.begin(), mountPoints_.end());
    for (const FilePath& point : points) {
        for (const FilePath& root : roots_) {
            if (point.contains(root) && !watchedAsIs(root)) {
                changed_ = true;
                watchRoot(root);
            } else if (root.contains(point) && !point.contains(root) && !watchedAsIs(point)) {
                changed_ = true;
                watchTree(point);
            }
        }
    }
}

/// Whether the folder at this path is one that is watched, and not one that a mount has covered or uncovered
/// since. It is watched from here on.
bool WatchedTrees::watchedAsIs(const FilePath& folder) {
    if (const int watch = inotify_add_watch(inotify_.get(), folder.c_str(), folderEvents); watch >= 0) {
        return folderByWatch_.contains(watch);
    }
    // Gone or out of reach, so that what was watched there is shown no longer.
    return std::erase_if(folderByWatch_, [&](const auto& entry) { return entry.second == folder; }) == 0;
}

void WatchedTrees::watchRoots() {
    folderByWatch_.clear();
    awaitingByWatch_.clear();
    for (const FilePath& root : roots_) {
        watchRoot(root);
    }
}

void WatchedTrees::watchRoot(const FilePath& root) {
    watchAncestors(root);
    if (::faccessat(AT_FDCWD, root.c_str(), R_OK | X_OK, AT_EACCESS) != 0) {
        if (meansGone(errno)) {
            noteRootGone(root);
            return;
        }
        complete_ = false;
    }
    watchTree(root);
}

/// A root hears nothing when a folder above it is moved, though every path below it changes. A folder above
/// that is gone is the business of `noteRootGone`.
void WatchedTrees::watchAncestors(FilePath folder) {
    while (folder != folder.parent()) {
        folder = folder.parent();
        if (inotify_add_watch(inotify_.get(), folder.c_str(), ancestorEvents) < 0 && !meansGone(errno)) {
            noteFailure(errno);
        }
    }
}

/// A root that was already gone when the scan began was never part of the results, so only its going since
/// and its return are changes. Both show in the nearest folder above it that is still there: the going in its
/// change time, the return as a new entry.
void WatchedTrees::noteRootGone(const FilePath& root) {
    FilePath folder = root;
    struct stat status{};
    do {
        folder = folder.parent();
    } while ((::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) &&
             folder != folder.parent());
    noteChangeTime(folder);
    const int watch = inotify_add_watch(inotify_.get(), folder.c_str(), returnEvents);
    if (watch < 0) {
        noteFailure(errno);
    } else {
        awaitingByWatch_[watch] = folder;
    }
}

/// Whether a new entry brings back a root that is gone, or a folder on its way. The root is then awaited
/// further down, or is a change.
bool WatchedTrees::bringsBackRoot(const FilePath& entry) {
    bool returned = false;
    for (const FilePath& root : roots_) {
        if (entry.contains(root)) {
            struct stat status{};
            if (::lstat(root.c_str(), &status) == 0) {
                returned = true;
            } else {
                noteRootGone(root);
            }
        }
    }
    return returned;
}

void WatchedTrees::watchTree(FilePath top) {
    std::vector<FilePath> pending{std::move(top)};
    while (!pending.empty() && complete_ && !stop_.stop_requested()) {
        const FilePath folder = std::move(pending.back());
        pending.pop_back();
        // In this order nothing slips through: what the watch came too late for shows in the change times.
        if (startWatching(folder)) {
            noteChangeTime(folder);
            examineEntries(folder, pending);
        }
    }
}

/// False when there is nothing more to do: the folder cannot be watched, or already is under this path.
bool WatchedTrees::startWatching(const FilePath& folder) {
    const int watch = inotify_add_watch(inotify_.get(), folder.c_str(), folderEvents);
    if (watch < 0) {
        noteFailure(errno);
        return false;
    }
    return std::exchange(folderByWatch_[watch], folder) != folder;
}

void WatchedTrees::examineEntries(const FilePath& folder, std::vector<FilePath>& subfolders) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) {
        noteFailure(errno);
        return;
    }
    while (const dirent* entry = stop_.stop_requested() ? nullptr : ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
        struct stat status{};
        if (name == "." || name == ".." || (changed_ && !mayBeFolder) ||
            ::fstatat(::dirfd(listing.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        changed_ = changed_ || since_.precedes(status.st_ctim);
        if (S_ISDIR(status.st_mode)) {
            subfolders.push_back(folder / name);
        }
    }
}

void WatchedTrees::noteChangeTime(const FilePath& item) {
    struct stat status{};
    changed_ = changed_ || (::lstat(item.c_str(), &status) == 0 && since_.precedes(status.st_ctim));
}

void WatchedTrees::noteFailure(int number) {
    if (meansGone(number)) {
        changed_ = true;
    } else if (number != EACCES) {
        complete_ = false;
    }
}

void WatchedTrees::handle(const inotify_event& event, std::string_view name) {
    const auto watched = folderByWatch_.find(event.wd);
    if (const auto awaiting = awaitingByWatch_.find(event.wd);
        awaiting != awaitingByWatch_.end() && watched == folderByWatch_.end() &&
        (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
        // Beside a gone root, only the root's return counts.
        changed_ = changed_ || bringsBackRoot(awaiting->second / name);
        return;
    }
    if ((event.mask & IN_IGNORED) != 0) {
        awaitingByWatch_.erase(event.wd);
    }
    const FilePath item = watched != folderByWatch_.end() ? watched->second / name : FilePath();
    if ((event.mask & IN_CLOSE_WRITE) != 0) {
        // The only sign of a write through mapped memory, but also sent when nothing was written.
        noteChangeTime(item);
        return;
    }
    changed_ = true;
    if ((event.mask & IN_Q_OVERFLOW) != 0) {
        watchRoots(); // The lost events may have announced new folders.
    } else if ((event.mask & IN_IGNORED) != 0) {
        folderByWatch_.erase(event.wd);
    } else if ((event.mask & IN_ISDIR) != 0 && (event.mask & (IN_CREATE | IN_MOVED_TO | IN_ATTRIB)) != 0 &&
               !name.empty()) {
        watchTree(item); // It is new here, or may have become readable.
    }
}

} // namespace korvane::platform
