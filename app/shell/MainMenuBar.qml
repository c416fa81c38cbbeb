import QtQuick
import QtQuick.Templates as T
import Korvane.Shell
import Korvane.Style
import Korvane.Window

T.MenuBar {
    id: root

    required property FinderCommands commands
    required property UpdateCheckState updates

    signal aboutRequested

    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight

    PopupMenu {
        title: "&Korvane"
        onAboutToShow: root.updates.refresh()

        MenuCommand {
            text: "About Korvane"
            onTriggered: root.aboutRequested()
        }
        MenuCommand {
            text: "Check for Updates…"
            enabled: root.updates.canCheckForUpdates
            onTriggered: root.updates.checkForUpdates()
        }
        T.MenuSeparator {
            implicitHeight: 9
            verticalPadding: 4

            contentItem: Divider {
            }
        }
        MenuCommand {
            text: "Quit Korvane"
            keys: "Ctrl+Q"
            overSheets: true
            onTriggered: Qt.quit()
        }
    }
    PopupMenu {
        title: "&File"

        MenuCommand {
            text: "Choose Folders…"
            keys: "Ctrl+O"
            enabled: root.commands.idle
            onTriggered: root.commands.chooseFolder()
        }
        MenuCommand {
            text: "Open Cleanup Plan…"
            enabled: root.commands.idle
            onTriggered: root.commands.importCleanupPlan()
        }
    }

    contentItem: Row {
        Repeater {
            model: root.contentModel
        }
    }
    delegate: MenuTitle {
    }
}
