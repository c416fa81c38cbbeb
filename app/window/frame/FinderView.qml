import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// The content of the application's window: its rows, the screen of the current phase, and its sheets.
Rectangle {
    id: root

    required property FinderPresenter finder
    // Shares the toolbar's row, for the window has little height to spare.
    property alias menuBar: toolbar.leading

    color: Brand.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FinderToolbar {
            id: toolbar
            commands: root.finder.commands
            ui: root.finder.ui
            covered: sheets.shown
            Layout.fillWidth: true
        }
        WarningLine {
            text: root.finder.settingsWarning
        }
        WarningLine {
            text: root.finder.historyWarning
        }
        WarningLine {
            text: root.finder.sharingWarning
        }
        FolderScopeBar {
            visible: root.finder.hasFolders
            scope: root.finder.scope
            commands: root.finder.commands
            Layout.fillWidth: true
        }
        FinderPage {
            finder: root.finder
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Divider {
            visible: root.finder.showsFooter
        }
        Announcement {
            text: root.finder.news
        }
        SelectionFooter {
            visible: root.finder.showsFooter
            footer: root.finder.footer
            commands: root.finder.commands
            ui: root.finder.ui
            Layout.fillWidth: true
        }
    }
    FinderSheets {
        id: sheets
        finder: root.finder
    }
}
