#include "model/pending_records.h"

#include "model/saved_state.h"
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace korvane::model {
namespace {

using platform::Result;

constexpr std::size_t uuidLength = 36;

std::string prefixOf(const FilePath& history) {
    return "." + std::string(history.name()) + "-pending-";
}

bool lockAtOnce(const Descriptor& file) {
    struct flock whole{.l_type = F_WRLCK, .l_whence = SEEK_SET};
    return ::fcntl(file.get(), F_OFD_SETLK, &whole) == 0;
}

bool namesThisFile(const FilePath& path, const Descriptor& file) {
    struct stat named{};
    struct stat opened{};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(file.get(), &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

/// A new file of this copy's, locked before anything is in it. Another copy removes one that it finds empty
/// and can lock, which may be this one just made, and then this copy makes another.
Result<std::pair<FilePath, Descriptor>> createLocked(const FilePath& folder, const std::string& prefix) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const FilePath path =
            folder / (prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
        Descriptor file(
            ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file) {
            return platform::systemFailure();
        }
        if (lockAtOnce(file) && namesThisFile(path, file)) {
            return std::pair(path, std::move(file));
        }
    }
    return platform::systemFailure(EWOULDBLOCK);
}

} // namespace

void merge(HistoryChanges& changes, const HistoryChanges& later) {
    for (const CleanupBatch& batch : later.added) {
        const auto same = std::ranges::find(changes.added, batch.id, &CleanupBatch::id);
        if (same != changes.added.end()) {
            *same = batch;
        } else {
            changes.added.push_back(batch);
        }
    }
    changes.restored.insert(changes.restored.end(), later.restored.begin(), later.restored.end());
    changes.removedItems.insert(later.removedItems.begin(), later.removedItems.end());
    changes.removedBatches.insert(later.removedBatches.begin(), later.removedBatches.end());
}

void addMovedItem(HistoryChanges& changes, const QUuid& batch, HistoryDate date, const CleanupItem& item) {
    auto same = std::ranges::find(changes.added, batch, &CleanupBatch::id);
    if (same == changes.added.end()) {
        same = changes.added.insert(changes.added.end(), {batch, date, {}});
    }
    // A file is recorded as going right before it is recorded as moved.
    if (!same->items.empty() && same->items.back().id == item.id) {
        same->items.back() = item;
    } else {
        same->items.push_back(item);
    }
}

HistoryChanges pendingChangesIn(std::string_view lines) {
    HistoryChanges changes;
    std::set<QUuid> going;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        // The last line of a copy that was killed as it wrote is incomplete, and nothing that it names moved
        // before it was begun.
        readPendingLine(lines.substr(0, end), changes, going);
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
    // Like the files that the move had not reached, one that had not arrived has no record.
    for (CleanupBatch& batch : changes.added) {
        std::erase_if(batch.items, [&](CleanupItem& item) {
            if (!going.contains(item.id)) {
                return false;
            }
            if (!item.trashPath || !platform::isInTrash(*item.trashPath, item.originalPath)) {
                return true;
            }
            item.trashStamp = platform::trashStampOf(*item.trashPath);
            return false;
        });
    }
    std::erase_if(changes.added, [](const CleanupBatch& batch) { return batch.items.empty(); });
    return changes;
}

PendingRecords::PendingRecords(const FilePath& historyURL)
    : folder_(historyURL.resolved().parent()), prefix_(prefixOf(historyURL.resolved())) {}

PendingRecords::~PendingRecords() {
    if (file_ && pending_.empty()) {
        ::unlink(path_.c_str());
    }
}

void PendingRecords::add(const HistoryChanges& changes) {
    const std::lock_guard lock(mutex_);
    merge(pending_, changes);
    append(pendingLine(changes));
}

void PendingRecords::addMoved(const QUuid& batch, HistoryDate date, const CleanupItem& item, bool arrived) {
    const std::lock_guard lock(mutex_);
    const std::string line = pendingMovedLine(batch, date, item, arrived);
    if (arrived) {
        addMovedItem(pending_, batch, date, item);
        going_.reset();
    } else {
        going_ = line;
    }
    // What the kernel has is kept when the copy is killed, and the batch is synced whole once it has moved:
    // syncing each file would make a move several times as slow.
    append(line, /*durably=*/false);
}

bool PendingRecords::append(const std::string& line, bool durably) {
    if (!file_) {
        std::error_code error;
        std::filesystem::create_directories(folder_.bytes(), error);
        auto created = createLocked(folder_, prefix_);
        if (!created) {
            return false;
        }
        std::tie(path_, file_) = std::move(*created);
    }
    return platform::writeAll(file_, line + '\n') && (!durably || ::fdatasync(file_.get()) == 0);
}

void PendingRecords::forget(const HistoryChanges& written) {
    const std::lock_guard lock(mutex_);
    // A move given up on at quit is written as far as it had come, and may have recorded more here since.
    HistoryChanges done = written;
    std::erase_if(done.added, [&](const CleanupBatch& batch) {
        return std::ranges::none_of(pending_.added, [&](const CleanupBatch& kept) { return kept == batch; });
    });
    pending_ = pending_.without(done);
    if (!file_) {
        return;
    }
    // A new file before the old one goes, so that what is still pending is always in one of them.
    Descriptor old = std::move(file_);
    const FilePath oldPath = path_;
    if ((!pending_.empty() && !append(pendingLine(pending_))) || (going_ && !append(*going_))) {
        if (file_) {
            ::unlink(path_.c_str());
        }
        file_ = std::move(old);
        path_ = oldPath;
        return;
    }
    ::unlink(oldPath.c_str());
}

LeftRecords::LeftRecords(const FilePath& historyURL) {
    const FilePath history = historyURL.resolved();
    const std::string prefix = prefixOf(history);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(history.parent().bytes(), error)) {
        const std::string name = entry.path().filename();
        if (name.size() != prefix.size() + uuidLength || !name.starts_with(prefix)) {
            continue;
        }
        FilePath path(entry.path().native());
        Descriptor file(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A file that is locked is a running copy's.
        struct stat status{};
        if (!file || !lockAtOnce(file) || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        const auto text = platform::readWhole(path, largestSavedFile);
        if (!text) {
            continue;
        }
        merge(changes_, pendingChangesIn(*text));
        files_.emplace_back(std::move(path), std::move(file));
    }
}

LeftRecords::~LeftRecords() = default;

void LeftRecords::remove() {
    for (const auto& [path, file] : files_) {
        ::unlink(path.c_str());
    }
    files_.clear();
}

} // namespace korvane::model
