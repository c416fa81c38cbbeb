// From a selection to the Trash, into the history, and back.
#include "model/finder_model.h"

#include "model/move_record.h"
#include "model/restore_request.h"
#include "model/saved_state.h"
#include "model/snapshot.h"
#include "platform/trash/trash.h"

#include <QTimer>

namespace korvane::model {

using namespace Qt::StringLiterals;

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
    move_ = {batch, log};
    runInBackground(
        [snapshot = snapshot_, batch, log, file = historyURL_, unsaved = std::move(unsaved)]() mutable {
            if (unsaved) {
                unsaved->push_back(largestBatchOf(*batch));
                if (!hasRoomFor(file, *unsaved)) {
                    return std::optional<TrashOutcome>();
                }
            }
            return std::optional(snapshot->trash(batch->choices, *log));
        },
        [this, batch](std::optional<TrashOutcome> outcome) {
            move_ = {};
            if (!outcome) {
                phase_ = Phase::ready;
                receipt_ = u"Couldn’t save cleanup history: "_s + platform::Error::fromErrno(EFBIG).text;
                return;
            }
            recordCleanup(historyBatchOf(*batch, *outcome));
            const QString receipt = moveReceipt(*batch, *outcome);
            scan(scanFolders(), receipt, std::move(outcome->issues));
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
        [request, item] { return restore(request, item); },
        [this, itemID = item.id, destination = request.destination](const platform::Result<>& restored) {
            if (restored) {
                markHistoryItemRestored(itemID, destination);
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

void FinderModel::markHistoryItemRestored(const QUuid& itemID, const FilePath& destination) {
    const HistoryChanges change{
        .restored = {{.id = itemID, .restoredAt = HistoryDate::now(), .restoredPath = destination}}};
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
        persistHistory();
    }
}

void FinderModel::clearCleanupHistory() {
    if (historyWritable_ && !cleanupHistory().empty()) {
        for (const CleanupBatch& batch : cleanupHistory()) {
            historyChanges_.removedBatches.insert(batch.id);
        }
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
        auto saved = saveHistoryChanges(file, changes);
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
    } else {
        historyChanges_ = historyChanges_.without(
            {.removedItems = written.removedItems, .removedBatches = written.removedBatches});
        historyWarning_ = u"Couldn’t save cleanup history: "_s + saved.error().text;
    }
    if (std::exchange(historyChangedDuringWrite_, false)) {
        persistHistory();
    }
}

void FinderModel::saveBeforeQuitting() {
    while (historyWriting_) {
        historyWriter_.wait();
        mainQueue_.drain();
    }
    if (historyWritable_ && !historyChanges_.empty()) {
        if (auto saved = saveHistoryChanges(historyURL_, historyChanges_); !saved) {
            dialogs_.alert(u"Couldn’t save cleanup history: "_s + saved.error().text, {});
        }
    }
    if (settingsWritable_ && !exclusionChanges_.empty()) {
        saveProtectedFolders();
        if (const std::optional<QString> warning = settingsWarning()) {
            dialogs_.alert(*warning, {});
        }
    }
}

} // namespace korvane::model
