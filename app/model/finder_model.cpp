// The model's life and its derived state. Its operations are in the finder_model_*.cpp files beside this one.
#include "model/finder_model.h"

#include "model/move_record.h"
#include "model/operation_control.h"
#include "model/saved_state.h"
#include "model/snapshot.h"

namespace korvane::model {

using namespace Qt::StringLiterals;

FinderModel::FinderModel(platform::Dialogs& dialogs, platform::Workspace& workspace,
                         const std::optional<FilePath>& historyURL)
    : dialogs_(dialogs),
      workspace_(workspace),
      historyURL_(historyURL ? *historyURL : defaultHistoryURL()),
      settingsURL_(settingsURLBeside(historyURL_)),
      scanEventFence_(platform::EventFence::now()) {
    if (auto history = loadHistory(historyURL_)) {
        cleanupHistory_ = std::move(*history);
    } else {
        historyWarning_ = u"Couldn’t load cleanup history: "_s + history.error().text;
        historyWritable_ = false;
    }
    if (!historyLockReachesOtherMachines(historyURL_)) {
        sharingWarning_ = u"Korvane can’t lock its history on this drive. If another computer uses it at the "
                          "same time, some records may be lost."_s;
    }

    if (auto folders = loadExclusions(settingsURL_)) {
        protectedFolders_ = std::move(*folders);
    } else {
        settingsWarning_ = u"Couldn’t load saved exclusions. Check them before scanning; changes apply only "
                           "until Korvane closes: "_s +
                           folders.error().text;
        settingsWritable_ = false;
    }
}

FinderModel::~FinderModel() {
    blockSignals(true);
    if (operation_) {
        operation_->cancel();
    }
    // Without access, the rescan that follows a move does not start; nor does a restore ask where to go.
    folderAccess_.reset();
    restoreLook_.reset();
    if (!awaitWorker()) {
        // Held on a share that stopped answering: what it has moved so far is recorded, and it is left to
        // end with the process.
        worker_.abandon();
        if (const auto move = std::exchange(move_, {}); move.batch) {
            recordCleanup(historyBatchOf(*move.batch, move.log->soFar(), *move.ids));
        }
    }
    mainQueue_.drain();
    saveBeforeQuitting();
}

bool FinderModel::awaitWorker() {
    // A worker that has not run on a processor for that long is held in a call that may never return.
    constexpr auto patience = std::chrono::seconds(2);
    const std::future<void> done = worker_.marker();
    for (auto worked = worker_.busyTime(); done.wait_for(patience) == std::future_status::timeout;) {
        const auto now = worker_.busyTime();
        if (now == worked) {
            return false;
        }
        worked = now;
    }
    return true;
}

bool FinderModel::busy() const {
    return phase() == Phase::scanning || phase() == Phase::comparing || phase() == Phase::moving ||
           restoringHistoryItemID().has_value();
}

ScanSettings FinderModel::scanSettings() const {
    return {includeHiddenAndSystem(), includePackages(), sameNameOnly(), similarPhotosOnly(),
            protectedFolders()};
}

bool FinderModel::scanSettingsChanged() const {
    return scanSettings() != appliedSettings_;
}

bool FinderModel::scanNeedsRefresh() const {
    return scanSettingsChanged() || foldersChangedSinceScan();
}

void FinderModel::selectScanMode(bool sameName, bool similarPhotos) {
    const auto transaction = publisher_.transaction();
    sameNameOnly_ = sameName;
    similarPhotosOnly_ = similarPhotos;
}

const FileSet& FinderModel::defaultKeepers() const {
    const std::uint64_t revision = groups_.revision() + matches_.revision() + preferredFolders_.revision() +
                                   importedPlanKeepers_.revision();
    if (std::exchange(defaultKeepersRevision_, revision) != revision) {
        defaultKeepers_ =
            matches() ? matches()->keepers(groups(), preferredFolders(), importedPlanKeepers()) : FileSet();
    }
    return defaultKeepers_;
}

} // namespace korvane::model
