// Scanning, comparing, cancelling, and noticing that the results are out of date.
#include "model/finder_model.h"

#include "model/scan_job.h"

#include <QTimer>

namespace korvane::model {

using namespace Qt::StringLiterals;

// How long a cancelled operation may go without answering before `cancelCurrentOperation` stops
// waiting for it.
constexpr auto abandonAfter = std::chrono::seconds(2);

// Clears the earlier results at once; the new ones arrive later in `finishScan`. Without folder
// access or folders it returns before it changes anything.
void FinderModel::scan(std::vector<FilePath> folders, const QString& receipt,
                       std::vector<FileIssue> batchIssues) {
    if (!folderAccess_ || folders.empty()) {
        return;
    }
    const auto transaction = publisher_.transaction();
    appliedSettings_ = scanSettings();
    // Taken before the job reads anything, so a change made while the scan runs lies after the
    // fence and the watcher can still report it.
    scanEventFence_ = platform::EventFence::now();
    foldersChangedSinceScan_ = false;
    scanDurationSeconds_ = std::nullopt;
    phase_ = Phase::scanning;
    const auto operation = beginOperation(/*scanning=*/true);
    scanFolders_ = folders;
    folder_ = folders.front();
    // Reads the new `scanFolders_` and `scanEventFence_`, so it has to come after both.
    refreshFolderWatcher();

    receipt_ = receipt;
    // The batch's issues come first; those of the scan and then the comparison are added behind
    // them.
    issues_ = std::move(batchIssues);
    scanIssueCount_ = 0;
    comparisonIssueCount_ = 0;
    filter_ = QString();
    onlyIdentical_ = false;
    matches_ = nullptr;
    selection_ = FileSet();
    importedPlanKeepers_ = FileSet();
    groupID_ = std::nullopt;
    groups_ = MatchGroups();
    snapshot_.reset();

    const auto announcePhotoStage = [this, operation] {
        if (operation_ == operation) {
            phase_ = Phase::comparing;
        }
        progressMessage_ = u"Preparing visual photo matches…"_s;
    };
    ScanJob job{std::move(folders), appliedSettings_, folderAccess_,
                [inbox = mainQueue_.sender(), announcePhotoStage] { inbox.post(announcePhotoStage); }};
    // Tells `dropCancelledOperation` how to undo this scan, in place of the handler of whatever
    // `beginOperation` has just cancelled.
    discardOperation_ = [this, receipt] { discardScan(receipt); };
    runInBackground([job = std::move(job), operation] { return job.run(*operation); },
                    [this, operation](ScanResult result) {
                        // This scan was replaced or abandoned, so its result must not touch the
                        // present state.
                        if (operation_ != operation) {
                            return;
                        }
                        // A cancellation can come after the worker is done but before this runs.
                        // It wins even then.
                        if (operation->cancelled()) {
                            dropCancelledOperation();
                        } else {
                            // Cleared before the results go in: the cancel timer and late progress
                            // counts then find no operation to act on.
                            operation_.reset();
                            finishScan(std::move(result));
                        }
                    });
}

void FinderModel::finishScan(ScanResult result) {
    snapshot_ = std::move(result.snapshot);
    groups_ = result.groups;
    groupID_ = groups().empty() ? std::nullopt : std::optional(groups()[0].id);
    appendIssues(snapshot_->issues());
    scanIssueCount_ = snapshot_->issues().size();
    if (result.matches) {
        matches_ = std::move(result.matches);
    }
    // Without matches the comparison's issues are left out, except when only similar photos were
    // asked for.
    if (matches() || appliedSettings_.similarPhotosOnly) {
        appendIssues(result.comparisonIssues);
        comparisonIssueCount_ = result.comparisonIssues.size();
    }
    scanDurationSeconds_ = result.durationSeconds;
    phase_ = snapshot_->hasHandle() ? Phase::ready : Phase::failed;

    // The plan is taken out whatever the phase, so one that waited for a failed scan is not
    // applied to a later one.
    if (const auto plan = std::exchange(pendingAgentPlan_, std::nullopt); plan && phase() == Phase::ready) {
        applyAgentPlan(*plan);
    }
}

// Gives up the folder access too, so `scan` returns at its first check until access is set again.
// An earlier receipt stays in front: "Moved 2 of 3 files to Trash. Scan cancelled."
void FinderModel::discardScan(const QString& receipt) {
    pendingAgentPlan_.reset();
    folderAccess_.reset();
    folder_ = std::nullopt;
    scanFolders_ = std::vector<FilePath>();
    receipt_ =
        receipt.isEmpty() ? u"Scan cancelled. No results were saved."_s : receipt + u" Scan cancelled."_s;
    phase_ = Phase::initial;
}

void FinderModel::checkContents() {
    if (phase() != Phase::ready || scanNeedsRefresh() || similarPhotosOnly() || !snapshot_ || matches()) {
        return;
    }
    const auto transaction = publisher_.transaction();
    phase_ = Phase::comparing;
    const auto operation = beginOperation(/*scanning=*/false);
    // A comparison leaves the snapshot and groups as they were, so cancelling it can go back to
    // `ready`.
    discardOperation_ = [this] {
        receipt_ = u"Comparison cancelled. No partial results were saved."_s;
        phase_ = Phase::ready;
    };
    // The job holds its own copy of `snapshot_`, because a new scan resets the member while this
    // may still be running.
    runInBackground([snapshot = snapshot_, operation] { return snapshot->checkContents(*operation); },
                    [this, operation](Comparison comparison) {
                        if (operation_ != operation) {
                            return;
                        }
                        // A comparison without sets ends like a cancelled one, as there is nothing
                        // to build matches from.
                        if (operation->cancelled() || !comparison.sets) {
                            dropCancelledOperation();
                            return;
                        }
                        operation_.reset();
                        matches_ = std::make_shared<const ContentMatches>(std::move(*comparison.sets),
                                                                          groups(), comparison.issues);
                        appendIssues(comparison.issues);
                        comparisonIssueCount_ = comparison.issues.size();
                        phase_ = Phase::ready;
                    });
}

// Needs a handler in `discardOperation_`. The exchange empties it before the call, so each handler
// runs once.
void FinderModel::dropCancelledOperation() {
    operation_.reset();
    std::exchange(discardOperation_, nullptr)();
}

void FinderModel::appendIssues(std::span<const FileIssue> issues) {
    issues_.modify([&](auto& all) { all.insert(all.end(), issues.begin(), issues.end()); });
}

std::shared_ptr<OperationControl> FinderModel::beginOperation(bool scanning) {
    if (operation_) {
        operation_->cancel();
    }
    // The control is built from this handler, so the handler knows its operation by number. If
    // operation 5 has replaced 4, a count still queued from 4 no longer equals `operationCount_`
    // and is ignored.
    const auto showProgress = [this, number = ++operationCount_](std::size_t done, std::size_t total) {
        if (number == operationCount_ && operation_ && !operation_->cancelled()) {
            // A total of 0 means it is unknown: (120, 0) gives "120 items checked", (30, 200)
            // gives "30 of 200 files compared".
            progressMessage_ = total < 1 ? u"%1 items checked"_s.arg(done)
                                         : u"%1 of %2 files compared"_s.arg(done).arg(total);
        }
    };
    operation_ = std::make_shared<OperationControl>(
        [inbox = mainQueue_.sender(), showProgress](std::size_t done, std::size_t total) {
            // The handler is called on the worker, so it only posts; the message itself changes on
            // the main thread.
            inbox.post(std::bind_front(showProgress, done, total));
        });
    progressMessage_ = scanning ? u"Looking through your folder…"_s : u"Preparing to compare files…"_s;
    return operation_;
}

void FinderModel::cancelCurrentOperation() {
    if (phase() != Phase::scanning && phase() != Phase::comparing) {
        return;
    }
    if (operation_) {
        operation_->cancel();
        // Work held on a share that stopped answering may never see it: it is left to end on its own, and
        // what it finds is dropped.
        QTimer::singleShot(abandonAfter, this, [this, operation = operation_] {
            // False once the worker has answered or another operation has begun, so the timer then
            // does nothing.
            if (operation_ == operation) {
                worker_.abandon();
                const auto transaction = publisher_.transaction();
                dropCancelledOperation();
            }
        });
    }
    progressMessage_ = u"Stopping safely…"_s;
}

void FinderModel::setWatchingSelectedFolders(bool watching) {
    const auto transaction = publisher_.transaction();
    watchSelectedFolders_ = watching;
    refreshFolderWatcher();
}

void FinderModel::refreshFolderWatcher() {
    // A new watcher catches up from the fence, so nothing is missed while there is none. What the old one had
    // still to tell, such as our own move before a rescan, goes with it.
    folderWatcher_.reset();
    if (watchSelectedFolders() && scanFolders().empty()) {
        return;
    }
    folderWatchWarning_ = std::nullopt;
    if (!watchSelectedFolders()) {
        return;
    }

    using platform::FolderWatcher;
    // The fence is that of the last scan, so watching that is switched on later still covers the
    // time since then.
    folderWatcher_ = std::make_unique<FolderWatcher>(scanFolders(), scanEventFence_);
    connect(folderWatcher_.get(), &FolderWatcher::changed, this, [this] { foldersChangedSinceScan_ = true; });
    connect(folderWatcher_.get(), &FolderWatcher::failed, this, [this] {
        const auto transaction = publisher_.transaction();
        // The watcher is sending this very signal, so it must outlive the handler and is deleted
        // from the event loop.
        folderWatcher_.release()->deleteLater();
        watchSelectedFolders_ = false;
        folderWatchWarning_ = u"Folder watching could not start. You can still scan and rescan manually."_s;
    });
}

} // namespace korvane::model
