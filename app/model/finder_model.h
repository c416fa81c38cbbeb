#pragma once

#include "model/batch_review.h"
#include "model/cleanup_history.h"
#include "model/cleanup_plan.h"
#include "model/pending_records.h"
#include "model/published.h"
#include "model/restore_request.h"
#include "model/saved_state.h"
#include "model/scan_settings.h"
#include "platform/desktop/workspace.h"
#include "platform/dialogs/dialogs.h"
#include "platform/threads/main_queue.h"
#include "platform/threads/serial_queue.h"
#include "platform/watching/folder_watcher.h"

#include <QObject>

namespace korvane::model {

class OperationControl;
class Snapshot;
class TrashLog;
struct MoveRecordIDs;
struct ScanResult;

/// The state of the application and the order of its events. Main thread only; the slow work runs on the
/// model's one worker. An operation whose conditions do not hold does nothing.
///
/// Every assignment of a published property emits the property's signal and then `changed()`, also when the
/// value is the same. An operation that assigns several emits once all are stored, so an observer never sees
/// the groups of one scan with the matches or the selection of another.
class FinderModel : public QObject {
    Q_OBJECT

public:
    enum class Phase { initial, scanning, comparing, ready, moving, failed };
    Q_ENUM(Phase)

    /// Loads the history and, from the same folder, the exclusions. The services must outlive the model.
    FinderModel(platform::Dialogs& dialogs, platform::Workspace& workspace,
                const std::optional<FilePath>& historyURL = std::nullopt);
    /// Cancels a scan; lets a move or a restore finish, and records it, unless it has waited 2 s in a call
    /// that does not return: then what it has moved is recorded, and it is left to end with the process. What
    /// could not be saved is tried once more, and an alert says so when it fails again.
    ~FinderModel() override;

    // Scanning
    Phase phase() const { return *phase_; }
    bool busy() const;
    const std::optional<FilePath>& folder() const { return *folder_; }
    const std::vector<FilePath>& scanFolders() const { return *scanFolders_; }
    const QString& progressMessage() const { return *progressMessage_; }
    const QString& receipt() const { return *receipt_; }
    void chooseFolder();
    void importCleanupPlan();
    void scan(std::vector<FilePath> folders, const QString& receipt = {},
              std::vector<FileIssue> batchIssues = {});
    void cancelCurrentOperation();

    // The settings of the next scan
    bool includeHiddenAndSystem() const { return *includeHiddenAndSystem_; }
    bool includePackages() const { return *includePackages_; }
    bool sameNameOnly() const { return *sameNameOnly_; }
    bool similarPhotosOnly() const { return *similarPhotosOnly_; }
    const std::vector<FilePath>& protectedFolders() const { return *protectedFolders_; }
    const std::optional<QString>& settingsWarning() const { return *settingsWarning_; }
    /// Those of the last scan, which the results come from; the defaults before the first.
    const ScanSettings& appliedSettings() const { return appliedSettings_; }
    bool scanSettingsChanged() const;
    bool scanNeedsRefresh() const;
    void setIncludeHiddenAndSystem(bool include) { includeHiddenAndSystem_ = include; }
    void setIncludePackages(bool include) { includePackages_ = include; }
    void selectScanMode(bool sameName, bool similarPhotos = false);
    void chooseProtectedFolders();
    void addProtectedFolder(const FilePath& url);
    void removeProtectedFolder(int index);

    // Watching
    bool watchSelectedFolders() const { return *watchSelectedFolders_; }
    bool foldersChangedSinceScan() const { return *foldersChangedSinceScan_; }
    const std::optional<QString>& folderWatchWarning() const { return *folderWatchWarning_; }
    void setWatchingSelectedFolders(bool watching);

    // Results
    const MatchGroups& groups() const { return *groups_; }
    const std::shared_ptr<const ContentMatches>& matches() const {
        return *matches_;
    } ///< Null until contents are compared.
    const std::vector<FileIssue>& issues() const { return *issues_; }
    std::size_t scanIssueCount() const { return *scanIssueCount_; }
    std::size_t comparisonIssueCount() const { return *comparisonIssueCount_; }
    std::optional<double> scanDurationSeconds() const { return *scanDurationSeconds_; }
    void checkContents();

    // Browsing
    std::optional<GroupID> groupID() const { return *groupID_; }
    const QString& filter() const { return *filter_; }
    bool onlyIdentical() const { return *onlyIdentical_; }
    const std::optional<FinderPanel>& panel() const { return *panel_; }
    void setGroupID(std::optional<GroupID> id) { groupID_ = id; }
    void setFilter(QString filter) { filter_ = std::move(filter); }
    void setOnlyIdentical(bool only) { onlyIdentical_ = only; }
    void setPanel(std::optional<FinderPanel> panel) { panel_ = std::move(panel); }

    // Choosing what stays
    const FileSet& selection() const { return *selection_; }
    const std::vector<FilePath>& preferredFolders() const { return *preferredFolders_; }
    const FileSet& importedPlanKeepers() const { return *importedPlanKeepers_; }
    const FileSet& defaultKeepers() const; ///< Follows groups, matches, preferred folders and plan keepers.
    void setSelection(FileSet selection) { selection_ = std::move(selection); }
    void selectAllButOne();
    void choosePreferredFolder();
    void movePreferredFolder(int index, int offset);
    void removePreferredFolder(int index);

    // Moving and restoring
    const CleanupHistory& cleanupHistory() const { return *cleanupHistory_; }
    const std::optional<QString>& historyWarning() const { return *historyWarning_; }
    /// Set at launch where the history's lock keeps away only the copies of this machine.
    const std::optional<QString>& sharingWarning() const { return *sharingWarning_; }
    const std::optional<QString>& restoreStatus() const { return *restoreStatus_; }
    const std::optional<QUuid>& restoringHistoryItemID() const { return *restoringHistoryItemID_; }
    std::size_t movedFilesTotal() const { return movedTotals(*cleanupHistory_).files; }
    std::int64_t movedBytesTotal() const { return movedTotals(*cleanupHistory_).bytes; }
    bool canRestoreHistory() const { return historyWritable_; }
    void reviewSelection();
    void trash(const std::shared_ptr<const BatchReview>& batch, bool allowUnverified = false);
    void restoreHistoryItem(const CleanupItem& item);
    void revealTrash(const CleanupItem& item);
    void removeHistoryRecord(const QUuid& itemID);
    void clearCleanupHistory();

signals:
    void changed();

    void phaseChanged();
    void folderChanged();
    void scanFoldersChanged();
    void progressMessageChanged();
    void receiptChanged();
    void includeHiddenAndSystemChanged();
    void includePackagesChanged();
    void sameNameOnlyChanged();
    void similarPhotosOnlyChanged();
    void protectedFoldersChanged();
    void settingsWarningChanged();
    void watchSelectedFoldersChanged();
    void foldersChangedSinceScanChanged();
    void folderWatchWarningChanged();
    void groupsChanged();
    void matchesChanged();
    void issuesChanged();
    void scanIssueCountChanged();
    void comparisonIssueCountChanged();
    void scanDurationSecondsChanged();
    void groupIDChanged();
    void filterChanged();
    void onlyIdenticalChanged();
    void panelChanged();
    void selectionChanged();
    void preferredFoldersChanged();
    void importedPlanKeepersChanged();
    void cleanupHistoryChanged();
    void historyWarningChanged();
    void sharingWarningChanged();
    void restoreStatusChanged();
    void restoringHistoryItemIDChanged();

private:
    template <typename T>
    using Published = PublishedProperty<FinderModel, T>;

    /// Runs `work` on the worker, then `finish` with its result on the main thread, as one transaction.
    template <typename Work, typename Finish>
    void runInBackground(Work work, Finish finish) {
        // An abandoned worker may return after the model has gone.
        worker_.post([inbox = mainQueue_.sender(), this, work = std::move(work),
                      finish = std::move(finish)]() mutable {
            inbox.post([this, finish = std::move(finish), result = work()]() mutable {
                const auto transaction = publisher_.transaction();
                finish(std::move(result));
            });
        });
    }

    ScanSettings scanSettings() const;
    std::shared_ptr<OperationControl> beginOperation(bool scanning);
    void finishScan(ScanResult result);
    void discardScan(const QString& receipt);
    void dropCancelledOperation();
    [[nodiscard]] bool awaitWorker();
    void appendIssues(std::span<const FileIssue> issues);
    void applyAgentPlan(const AgentCleanupPlan& plan);
    void refreshFolderWatcher();
    std::vector<FilePath> chooseFolders(const QString& prompt, const std::optional<FilePath>& startFolder);
    /// On the main thread, so it waits for another copy only a moment by default.
    void saveProtectedFolders(platform::FileLock::Deadline deadline = std::chrono::steady_clock::now() +
                                                                      std::chrono::milliseconds(100));
    void recordCleanup(CleanupBatch batch);
    void moveBackFromTrash(const CleanupItem& item, const RestoreRequest& request);
    void markHistoryItemRestored(const CleanupItem& mark);
    void persistHistory();
    void finishHistoryWrite(const HistoryChanges& written, platform::Result<CleanupHistory> saved);
    void saveBeforeQuitting();

    platform::Dialogs& dialogs_;
    platform::Workspace& workspace_;
    const FilePath historyURL_;
    const FilePath settingsURL_;
    bool historyWritable_ = true; ///< A file that failed to load is never overwritten.
    bool settingsWritable_ = true;
    /// Not yet in the file, also while they are written. Those that fail are tried again with the next.
    HistoryChanges historyChanges_;
    bool historyWriting_ = false; ///< On `historyWriter_`.
    bool historyChangedDuringWrite_ = false;
    /// The same changes, and those of a move on its way, on the disk as soon as they happen. Shared with the
    /// worker, which a move held on a share that stopped answering may outlive the model in.
    std::shared_ptr<PendingRecords> pending_ = std::make_shared<PendingRecords>(historyURL_);
    std::vector<ExclusionChange> exclusionChanges_;

    Publisher<FinderModel> publisher_{*this};
    Published<Phase> phase_{publisher_, &FinderModel::phaseChanged, Phase::initial};
    Published<std::optional<FilePath>> folder_{publisher_, &FinderModel::folderChanged};
    Published<std::vector<FilePath>> scanFolders_{publisher_, &FinderModel::scanFoldersChanged};
    Published<QString> progressMessage_{publisher_, &FinderModel::progressMessageChanged};
    Published<QString> receipt_{publisher_, &FinderModel::receiptChanged};
    Published<bool> includeHiddenAndSystem_{publisher_, &FinderModel::includeHiddenAndSystemChanged};
    Published<bool> includePackages_{publisher_, &FinderModel::includePackagesChanged};
    Published<bool> sameNameOnly_{publisher_, &FinderModel::sameNameOnlyChanged, true};
    Published<bool> similarPhotosOnly_{publisher_, &FinderModel::similarPhotosOnlyChanged};
    Published<std::vector<FilePath>> protectedFolders_{publisher_, &FinderModel::protectedFoldersChanged};
    Published<std::optional<QString>> settingsWarning_{publisher_, &FinderModel::settingsWarningChanged};
    Published<bool> watchSelectedFolders_{publisher_, &FinderModel::watchSelectedFoldersChanged};
    Published<bool> foldersChangedSinceScan_{publisher_, &FinderModel::foldersChangedSinceScanChanged};
    Published<std::optional<QString>> folderWatchWarning_{publisher_,
                                                          &FinderModel::folderWatchWarningChanged};
    Published<MatchGroups> groups_{publisher_, &FinderModel::groupsChanged};
    Published<std::shared_ptr<const ContentMatches>> matches_{publisher_, &FinderModel::matchesChanged};
    Published<std::vector<FileIssue>> issues_{publisher_, &FinderModel::issuesChanged};
    Published<std::size_t> scanIssueCount_{publisher_, &FinderModel::scanIssueCountChanged};
    Published<std::size_t> comparisonIssueCount_{publisher_, &FinderModel::comparisonIssueCountChanged};
    Published<std::optional<double>> scanDurationSeconds_{publisher_,
                                                          &FinderModel::scanDurationSecondsChanged};
    Published<std::optional<GroupID>> groupID_{publisher_, &FinderModel::groupIDChanged};
    Published<QString> filter_{publisher_, &FinderModel::filterChanged};
    Published<bool> onlyIdentical_{publisher_, &FinderModel::onlyIdenticalChanged};
    Published<std::optional<FinderPanel>> panel_{publisher_, &FinderModel::panelChanged};
    Published<FileSet> selection_{publisher_, &FinderModel::selectionChanged};
    Published<std::vector<FilePath>> preferredFolders_{publisher_, &FinderModel::preferredFoldersChanged};
    Published<FileSet> importedPlanKeepers_{publisher_, &FinderModel::importedPlanKeepersChanged};
    Published<CleanupHistory> cleanupHistory_{publisher_, &FinderModel::cleanupHistoryChanged};
    Published<std::optional<QString>> historyWarning_{publisher_, &FinderModel::historyWarningChanged};
    Published<std::optional<QString>> sharingWarning_{publisher_, &FinderModel::sharingWarningChanged};
    Published<std::optional<QString>> restoreStatus_{publisher_, &FinderModel::restoreStatusChanged};
    Published<std::optional<QUuid>> restoringHistoryItemID_{publisher_,
                                                            &FinderModel::restoringHistoryItemIDChanged};

    ScanSettings appliedSettings_; ///< As they were when the last scan started.
    platform::EventFence scanEventFence_;
    std::unique_ptr<platform::FolderWatcher> folderWatcher_;
    std::shared_ptr<const FolderAccess> folderAccess_;
    std::shared_ptr<const Snapshot> snapshot_;
    std::shared_ptr<OperationControl> operation_;
    std::function<void()> discardOperation_; ///< What a cancellation of `operation_` leaves.
    /// While a move runs: what it has done so far, recorded at quit if the move cannot finish.
    struct {
        std::shared_ptr<const BatchReview> batch;
        std::shared_ptr<const TrashLog> log;
        std::shared_ptr<const MoveRecordIDs> ids; ///< Those of its record, which the pending one shares.
    } move_;
    std::shared_ptr<const CleanupItem> restoreLook_; ///< While the disk is asked about a restore.
    std::uint64_t operationCount_ = 0;
    std::optional<AgentCleanupPlan> pendingAgentPlan_;
    mutable FileSet defaultKeepers_;
    mutable std::uint64_t defaultKeepersRevision_ = 0;

    platform::MainQueue mainQueue_;
    platform::SerialQueue worker_{"korvane.worker"};
    platform::SerialQueue historyWriter_{"korvane.history"}; ///< Reads no state of the model.
};

} // namespace korvane::model
