#pragma once

#include "platform/files/file_path.h"
#include "platform/watching/event_fence.h"

#include <korvane/descriptor.h>

#include <set>
#include <stop_token>
#include <unordered_map>
#include <vector>

struct inotify_event;

namespace korvane::platform {

/// An inotify watch on every folder below some roots. It belongs to one thread, and its calls read the disk.
/// A subfolder that the user may not read is left out, as it is from a scan.
class WatchedTrees {
public:
    /// Sets the watches and notes what has changed since the fence. A stop request cuts every walk short.
    WatchedTrees(std::vector<FilePath> roots, EventFence since, std::stop_token stop);

    /// False once some folder could not be watched.
    [[nodiscard]] bool isComplete() const { return complete_; }

    /// Whether anything has changed since the last call. New folders are watched from here on.
    [[nodiscard]] bool takeChanges();

    /// Becomes readable when `takeChanges` has something to look at.
    [[nodiscard]] int descriptor() const { return inotify_.get(); }

    /// The table of mounts, which polls as POLLPRI once it has changed.
    [[nodiscard]] int mountsDescriptor() const { return mountTable_.get(); }

    /// A volume mounted or unmounted at, above or below a root sends no event, though its paths now show
    /// other folders. Looks again at those paths after the table of mounts has changed, and counts what it
    /// finds watched there no longer as a change.
    void followMounts();

private:
    void watchRoots();
    void watchRoot(const FilePath& root);
    [[nodiscard]] bool watchedAsIs(const FilePath& folder);
    void watchAncestors(FilePath folder);
    void noteRootGone(const FilePath& root);
    [[nodiscard]] bool bringsBackRoot(const FilePath& entry);
    void watchTree(FilePath top);
    [[nodiscard]] bool startWatching(const FilePath& folder);
    void examineEntries(const FilePath& folder, std::vector<FilePath>& subfolders);
    void noteChangeTime(const FilePath& item);
    void noteFailure(int number);
    void handle(const inotify_event& event, std::string_view name);

    std::vector<FilePath> roots_;
    EventFence since_;
    std::stop_token stop_;
    Descriptor inotify_;
    std::unordered_map<int, FilePath> folderByWatch_;
    /// The folders above gone roots.
    std::unordered_map<int, FilePath> awaitingByWatch_;
    Descriptor mountTable_;
    /// Where volumes were mounted at, above or below a root when the table was last read.
    std::set<FilePath> mountPoints_;
    bool changed_ = false;
    bool complete_ = true;
};

} // namespace korvane::platform
