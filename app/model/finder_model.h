#pragma once

#include "model/batch_review.h"
#include "model/cleanup_history.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"

#include <QObject>

namespace korvane::model {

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
    /// Cancels a scan; lets a move or a restore finish, and records it.
    ~FinderModel() override;

    // Scanning
    Phase phase() const;
    bool busy() const;
    const std::optional<FilePath>& folder() const;
    const std::vector<FilePath>& scanFolders() const;
    const QString& progressMessage() const;
    const QString& receipt() const;
    void chooseFolder();
    void importCleanupPlan();
    void scan(std::vector<FilePath> folders, QString receipt = {}, std::vector<FileIssue> batchIssues = {});
    void cancelCurrentOperation();

    // The settings of the next scan
    bool includeHiddenAndSystem() const;
    bool includePackages() const;
    bool sameNameOnly() const;
    bool similarPhotosOnly() const;
    const std::vector<FilePath>& protectedFolders() const;
    const std::optional<QString>& settingsWarning() const;
    bool scanSettingsChanged() const;
    bool scanNeedsRefresh() const;
    void setIncludeHiddenAndSystem(bool include);
    void setIncludePackages(bool include);
    void selectScanMode(bool sameName, bool similarPhotos = false);
    void chooseProtectedFolders();
    void addProtectedFolder(const FilePath& url);
    void removeProtectedFolder(int index);

    // Watching
    bool watchSelectedFolders() const;
    bool foldersChangedSinceScan() const;
    const std::optional<QString>& folderWatchWarning() const;
    void setWatchingSelectedFolders(bool watching);

    // Results
    const MatchGroups& groups() const;
    const std::shared_ptr<const ContentMatches>& matches() const; ///< Null until contents are compared.
    const std::vector<FileIssue>& issues() const;
    std::size_t scanIssueCount() const;
    std::size_t comparisonIssueCount() const;
    std::optional<double> scanDurationSeconds() const;
    void checkContents();

    // Browsing
    std::optional<GroupID> groupID() const;
    const QString& filter() const;
    bool onlyIdentical() const;
    const std::optional<FinderPanel>& panel() const;
    void setGroupID(std::optional<GroupID> id);
    void setFilter(QString filter);
    void setOnlyIdentical(bool only);
    void setPanel(std::optional<FinderPanel> panel);

    // Choosing what stays
    const FileSet& selection() const;
    const std::vector<FilePath>& preferredFolders() const;
    const FileSet& importedPlanKeepers() const;
    const FileSet& defaultKeepers() const; ///< Follows groups, matches, preferred folders and plan keepers.
    void setSelection(FileSet selection);
    void selectAllButOne();
    void choosePreferredFolder();
    void movePreferredFolder(int index, int offset);
    void removePreferredFolder(int index);

    // Moving and restoring
    const CleanupHistory& cleanupHistory() const;
    const std::optional<QString>& historyWarning() const;
    const std::optional<QString>& restoreStatus() const;
    const std::optional<QUuid>& restoringHistoryItemID() const;
    std::size_t movedFilesTotal() const;
    std::int64_t movedBytesTotal() const;
    bool canRestoreHistory() const;
    void reviewSelection();
    void trash(std::shared_ptr<const BatchReview> batch, bool allowUnverified = false);
    void restoreHistoryItem(CleanupItem item);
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
    void restoreStatusChanged();
    void restoringHistoryItemIDChanged();
};

} // namespace korvane::model
