// From a selection to the Trash, into the history, and back.
#include "model/finder_model.h"

#include "model/move_record.h"
#include "model/restore_request.h"
#include "model/saved_state.h"
#include "platform/trash/trash.h"

namespace korvane::model {

using namespace Qt::StringLiterals;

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
    runInBackground([snapshot = snapshot_, batch] { return snapshot->trash(batch->choices); },
                    [this, batch](TrashOutcome outcome) {
                        recordCleanup(historyBatchOf(*batch, outcome));
                        const QString receipt = moveReceipt(*batch, outcome);
                        scan(scanFolders(), receipt, std::move(outcome.issues));
                    });
}

void FinderModel::restoreHistoryItem(const CleanupItem& item) {
    if (busy() || !historyWritable_ || !item.moved || item.restoredAt || !item.trashPath) {
        return;
    }
    const auto request = askWhereToRestore(dialogs_, item, scanFolders());
    if (!request) {
        restoreStatus_ = request.error().text;
        return;
    }

    const auto transaction = publisher_.transaction();
    restoringHistoryItemID_ = item.id;
    restoreStatus_ = u"Restoring %1…"_s.arg(request->destination.nameText());
    runInBackground(
        [move = *request, item] {
            return platform::restoreFromTrash(move.inTrash, item.originalPath, item.trashStamp,
                                              move.destination);
        },
        [this, itemID = item.id, destination = request->destination](const platform::Result<>& restored) {
            if (restored) {
                markHistoryItemRestored(itemID, destination);
                restoreStatus_ = u"Restored to %1."_s.arg(destination.text());
            } else {
                restoreStatus_ = u"Couldn’t restore this item: "_s + restored.error().text;
            }
            restoringHistoryItemID_ = std::nullopt;
        });
}

void FinderModel::revealTrash(const CleanupItem& item) {
    if (item.trashPath) {
        workspace_.reveal(*item.trashPath);
    }
}

// What has happened to files is remembered even when it cannot be saved; what is only asked of the history
// happens only when it can.

void FinderModel::recordCleanup(CleanupBatch batch) {
    cleanupHistory_.modify([&](auto& history) { history.insert(history.begin(), std::move(batch)); });
    persistHistory(cleanupHistory());
}

void FinderModel::markHistoryItemRestored(const QUuid& itemID, const FilePath& destination) {
    cleanupHistory_.modify(
        [&](auto& history) { history = withItemRestored(std::move(history), itemID, destination); });
    persistHistory(cleanupHistory());
}

void FinderModel::removeHistoryRecord(const QUuid& itemID) {
    if (auto remaining = withoutItem(cleanupHistory(), itemID); remaining && persistHistory(*remaining)) {
        cleanupHistory_ = std::move(*remaining);
    }
}

void FinderModel::clearCleanupHistory() {
    if (!cleanupHistory().empty() && persistHistory({})) {
        cleanupHistory_ = CleanupHistory();
    }
}

bool FinderModel::persistHistory(const CleanupHistory& history) {
    if (!historyWritable_) {
        return false;
    }
    const auto saved = saveHistory(historyURL_, history);
    historyWarning_ =
        saved ? std::nullopt : std::optional(u"Couldn’t save cleanup history: "_s + saved.error().text);
    return saved.has_value();
}

} // namespace korvane::model
