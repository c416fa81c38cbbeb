// From a selection to the Trash, into the history, and back.
#include "model/finder_model.h"

#include "model/move_record.h"
#include "model/restore_request.h"
#include "model/saved_state.h"
#include "model/snapshot.h"
#include "platform/trash/trash.h"

#include <QTimer>

#include <filesystem>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

/// A copy that holds a lock and is stopped holds it until it goes on: no wait for one is longer than these.
constexpr auto moveLockWait = std::chrono::seconds(5);
constexpr auto historyLockWait = std::chrono::seconds(1);
constexpr auto quittingLockWait = std::chrono::seconds(2);
constexpr auto lockRetryInterval = std::chrono::seconds(1);

/// Another copy of the application may be moving the keepers of this batch: its move and this one's proofs
/// must not meet halfway, so the copies that share the history take turns. Where no lock can be made, as
/// where the history's folder cannot be, no other copy can make one. Each file is recorded right before it
/// goes and once it is there, so that a kill at any moment loses no record; the Trash tells which went.
TrashOutcome moveInTurn(const Snapshot& snapshot, const BatchReview& batch, const FilePath& history,
                        const MoveRecordIDs& ids, TrashLog& log, PendingRecords& pending) {
    std::error_code error;
    std::filesystem::create_directories(history.resolved().parent().bytes(), error);
    const auto turn =
        platform::FileLock::acquire(history, Clock::now() + moveLockWait, platform::FileLock::Purpose::turns);
    if (!turn && turn.error().number == EWOULDBLOCK) {
        TrashOutcome refused;
        for (const MatchFile* file : batch.files) {
            refused.issues.push_back(
                {file->url, u"Another copy of Korvane is moving files. Try again once it has finished."_s});
        }
        return refused;
    }
    const HistoryDate started = HistoryDate::now();
    std::unordered_map<FilePath, std::size_t> indexOf;
    for (std::size_t index = 0; index < batch.files.size(); ++index) {
        indexOf.try_emplace(batch.files[index]->url, index);
    }
    return snapshot.trash(
        batch.choices, log,
        [&](const FilePath& moved, const FilePath& inTrash, bool arrived,
            const std::optional<platform::TrashStamp>& stamp) {
            const std::size_t index = indexOf.at(moved);
            pending.addMoved(ids.batch, started,
                             movedItemOf(*batch.files[index], ids.items[index], inTrash, stamp), arrived);
        });
}

} // namespace

/// How long a look at the disk before a restore may take.
constexpr auto giveUpAfter = std::chrono::seconds(2);

void FinderModel::selectAllButOne() {
    if (!scanNeedsRefresh() && !similarPhotosOnly() && matches()) {
        selection_ = matches()->members() - defaultKeepers();
    }
}

void FinderModel::reviewSelection() {
    // A batch made during a scan or a move would name files of results that are on their way out.
    if (phase() == Phase::ready && !busy() && !scanNeedsRefresh()) {
        panel_ = FinderPanel{FinderPanel::Kind::review,
                             std::make_shared<const BatchReview>(groups(), selection(), matches().get())};
    }
}

void FinderModel::trash(const std::shared_ptr<const BatchReview>& batch, bool allowUnverified) {
    if (phase() != Phase::ready || scanNeedsRefresh() || !snapshot_ || scanFolders().empty() ||
        batch->choices.empty() || (batch->unverifiedCount != 0 && !allowUnverified)) {
        return;
    }
    // The file numbers of an earlier scan would name other files now.
    if (!batch->groups.isSameList(groups())) {
        return;
    }
    const auto transaction = publisher_.transaction();
    phase_ = Phase::moving;
    // A history too large to load would show nothing and record nothing after the next launch.
    std::optional<std::vector<CleanupBatch>> unsaved;
    if (historyWritable_) {
        unsaved = historyChanges_.added;
    }
    const auto log = std::make_shared<TrashLog>();
    const auto ids = std::make_shared<const MoveRecordIDs>(MoveRecordIDs::fresh(*batch));
    move_ = {.batch = batch, .log = log, .ids = ids};
    runInBackground(
        [snapshot = snapshot_, batch, log, ids, file = historyURL_, unsaved = std::move(unsaved),
         pending = pending_]() mutable -> std::optional<std::pair<TrashOutcome, CleanupBatch>> {
            if (unsaved) {
                unsaved->push_back(largestBatchOf(*batch));
                if (!hasRoomFor(file, *unsaved)) {
                    return std::nullopt;
                }
            }
            TrashOutcome outcome = moveInTurn(*snapshot, *batch, file, *ids, *log, *pending);
            CleanupBatch record = historyBatchOf(*batch, outcome, *ids);
            pending->add({.added = {record}});
            return std::pair(std::move(outcome), std::move(record));
        },
        [this, batch](std::optional<std::pair<TrashOutcome, CleanupBatch>> moved) {
            move_ = {};
            if (!moved) {
                phase_ = Phase::ready;
                receipt_ = u"Couldn’t save cleanup history: "_s + platform::Error::fromErrno(EFBIG).text;
                return;
            }
            auto& [outcome, record] = *moved;
            recordCleanup(std::move(record));
            const QString receipt = moveReceipt(*batch, outcome);
            scan(scanFolders(), receipt, std::move(outcome.issues));
        });
}

void FinderModel::restoreHistoryItem(const CleanupItem& item) {
    if (busy() || !historyWritable_ || !item.moved || item.restoredAt || !item.trashPath) {
        return;
    }
    // What the disk says comes first; a Trash on a share that does not answer is given up on.
    restoringHistoryItemID_ = item.id;
    const auto look = std::make_shared<const CleanupItem>(item);
    restoreLook_ = look;
    QTimer::singleShot(giveUpAfter, this, [this, look] {
        if (restoreLook_ == look) {
            worker_.abandon();
            const auto transaction = publisher_.transaction();
            restoreLook_.reset();
            restoreStatus_ = u"Couldn’t restore this item: "_s + platform::Error::fromErrno(ETIMEDOUT).text;
            restoringHistoryItemID_ = std::nullopt;
        }
    });
    runInBackground([look, scanFolders = scanFolders()] { return lookForRestore(*look, scanFolders); },
                    [this, look](RestoreSite site) {
                        if (restoreLook_ != look) {
                            return;
                        }
                        restoreLook_.reset();
                        restoringHistoryItemID_ = std::nullopt;
                        auto request = askWhereToRestore(dialogs_, *look, site);
                        if (!request) {
                            restoreStatus_ = request.error().text;
                            return;
                        }
                        moveBackFromTrash(*look, *request);
                    });
}

void FinderModel::moveBackFromTrash(const CleanupItem& item, const RestoreRequest& request) {
    restoringHistoryItemID_ = item.id;
    restoreStatus_ = u"Restoring %1…"_s.arg(request.destination.nameText());
    runInBackground(
        [request, item, pending = pending_] {
            auto restored = restore(request, item);
            const CleanupItem mark{
                .id = item.id, .restoredAt = HistoryDate::now(), .restoredPath = request.destination};
            if (restored) {
                pending->add({.restored = {mark}});
            }
            return std::pair(std::move(restored), mark);
        },
        [this, destination = request.destination](const std::pair<platform::Result<>, CleanupItem>& outcome) {
            const auto& [restored, mark] = outcome;
            if (restored) {
                markHistoryItemRestored(mark);
                restoreStatus_ = u"Restored to %1."_s.arg(destination.text());
            } else {
                restoreStatus_ = restored.error().text;
            }
            restoringHistoryItemID_ = std::nullopt;
        });
}

void FinderModel::revealTrash(const CleanupItem& item) {
    if (item.trashPath) {
        workspace_.reveal(*item.trashPath);
    }
}

// What has happened to files is remembered even when it cannot be saved, and saved with the next change or
// before quitting; what is only asked of the history happens only when it can be saved. Each change is
// written into the file as it is then, so that what another copy of the application wrote meanwhile stays.

void FinderModel::recordCleanup(CleanupBatch batch) {
    const HistoryChanges change{.added = {std::move(batch)}};
    cleanupHistory_.modify([&](auto& history) { history = applied(change, std::move(history)); });
    if (historyWritable_) {
        historyChanges_.added.push_back(change.added.front());
        persistHistory();
    }
}

void FinderModel::markHistoryItemRestored(const CleanupItem& mark) {
    const HistoryChanges change{.restored = {mark}};
    cleanupHistory_.modify([&](auto& history) { history = applied(change, std::move(history)); });
    historyChanges_.restored.push_back(change.restored.front());
    persistHistory();
}

void FinderModel::removeHistoryRecord(const QUuid& itemID) {
    const bool found = std::ranges::any_of(cleanupHistory(), [&](const CleanupBatch& batch) {
        return std::ranges::any_of(batch.items, [&](const CleanupItem& item) { return item.id == itemID; });
    });
    if (historyWritable_ && found) {
        historyChanges_.removedItems.insert(itemID);
        pending_->add({.removedItems = {itemID}});
        persistHistory();
    }
}

void FinderModel::clearCleanupHistory() {
    if (historyWritable_ && !cleanupHistory().empty()) {
        HistoryChanges clearing;
        for (const CleanupBatch& batch : cleanupHistory()) {
            clearing.removedBatches.insert(batch.id);
        }
        merge(historyChanges_, clearing);
        pending_->add(clearing);
        persistHistory();
    }
}

void FinderModel::persistHistory() {
    if (!historyWritable_ || historyChanges_.empty()) {
        return;
    }
    if (historyWriting_) {
        historyChangedDuringWrite_ = true;
        return;
    }
    historyWriting_ = true;
    historyWriter_.post([this, file = historyURL_, changes = historyChanges_]() mutable {
        auto saved = saveHistoryChanges(file, changes, pending_.get(), Clock::now() + historyLockWait);
        mainQueue_.post([this, written = std::move(changes), saved = std::move(saved)]() mutable {
            const auto transaction = publisher_.transaction();
            finishHistoryWrite(written, std::move(saved));
        });
    });
}

void FinderModel::finishHistoryWrite(const HistoryChanges& written, platform::Result<CleanupHistory> saved) {
    historyWriting_ = false;
    if (saved) {
        historyChanges_ = historyChanges_.without(written);
        // Removals that wait for their own write show once it is done.
        CleanupHistory history = applied(historyChanges_.additions(), std::move(*saved));
        if (history != cleanupHistory()) {
            cleanupHistory_ = std::move(history);
        }
        historyWarning_ = std::nullopt;
    } else if (saved.error().number == EWOULDBLOCK) {
        // Another copy holds the lock, and may be stopped. The changes are kept beside the history meanwhile.
        QTimer::singleShot(lockRetryInterval, this, [this] { persistHistory(); });
        historyChangedDuringWrite_ = false;
        return;
    } else {
        const HistoryChanges failed{.removedItems = written.removedItems,
                                    .removedBatches = written.removedBatches};
        historyChanges_ = historyChanges_.without(failed);
        pending_->forget(failed);
        historyWarning_ = u"Couldn’t save cleanup history: "_s + saved.error().text;
    }
    if (std::exchange(historyChangedDuringWrite_, false)) {
        persistHistory();
    }
}

void FinderModel::saveBeforeQuitting() {
    const auto deadline = Clock::now() + quittingLockWait;
    while (historyWriting_) {
        historyWriter_.wait();
        mainQueue_.drain();
    }
    if (historyWritable_ && !historyChanges_.empty()) {
        auto saved = saveHistoryChanges(historyURL_, historyChanges_, pending_.get(), deadline);
        // What another copy keeps from being written now stays beside the history, for the next to write it.
        if (!saved && saved.error().number != EWOULDBLOCK) {
            dialogs_.alert(u"Couldn’t save cleanup history: "_s + saved.error().text, {});
        }
    }
    if (settingsWritable_ && !exclusionChanges_.empty()) {
        saveProtectedFolders(deadline);
        if (const std::optional<QString> warning = settingsWarning()) {
            dialogs_.alert(*warning, {});
        }
    }
}

} // namespace korvane::model
