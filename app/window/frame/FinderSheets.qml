import QtQuick
import Korvane.Window

// Everything that is presented over the window.
Item {
    id: root

    required property FinderPresenter finder

    ReviewView {
        visible: root.finder.panel === FinderPresenter.Review
        review: root.finder.review
    }
    IssuesSheet {
        visible: root.finder.panel === FinderPresenter.Issues
        issues: root.finder.issues
        onDone: root.finder.commands.closePanel()
    }
    PreferredFoldersSheet {
        visible: root.finder.panel === FinderPresenter.PreferredFolders
        folders: root.finder.folders
        onDone: root.finder.commands.closePanel()
    }
    UserGuideSheet {
        visible: root.finder.panel === FinderPresenter.Guide
        onDone: root.finder.commands.closePanel()
    }
    HistorySheet {
        visible: root.finder.ui.showHistory
        history: root.finder.history
        onDone: root.finder.ui.showHistory = false
    }
    ChangelogSheet {
        visible: root.finder.ui.showChangelog
        onDone: root.finder.ui.showChangelog = false
    }
    ExcludedFoldersSheet {
        visible: root.finder.ui.showExcluded
        folders: root.finder.folders
        warning: root.finder.settingsWarning
        onDone: root.finder.ui.showExcluded = false
    }
}
