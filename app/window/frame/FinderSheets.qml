import QtQuick
import Korvane.Window

// Everything that is presented over the window.
Item {
    id: root

    required property FinderPresenter finder
    // Once a sheet has taken the keys: a control that had them keeps them for the sheet to give back.
    readonly property bool shown: review.opened || issues.opened || preferred.opened || guide.opened || history.opened || changelog.opened || excluded.opened

    ReviewView {
        id: review
        visible: root.finder.panel === FinderPresenter.Review
        review: root.finder.review
    }
    IssuesSheet {
        id: issues
        visible: root.finder.panel === FinderPresenter.Issues
        issues: root.finder.issues
        onDone: root.finder.commands.closePanel()
    }
    PreferredFoldersSheet {
        id: preferred
        visible: root.finder.panel === FinderPresenter.PreferredFolders
        folders: root.finder.folders
        onDone: root.finder.commands.closePanel()
    }
    UserGuideSheet {
        id: guide
        visible: root.finder.panel === FinderPresenter.Guide
        onDone: root.finder.commands.closePanel()
    }
    HistorySheet {
        id: history
        visible: root.finder.ui.showHistory
        history: root.finder.history
        onDone: root.finder.ui.showHistory = false
    }
    ChangelogSheet {
        id: changelog
        visible: root.finder.ui.showChangelog
        onDone: root.finder.ui.showChangelog = false
    }
    ExcludedFoldersSheet {
        id: excluded
        visible: root.finder.ui.showExcluded
        folders: root.finder.folders
        warning: root.finder.settingsWarning
        onDone: root.finder.ui.showExcluded = false
    }
}
