import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

ColumnLayout {
    id: root

    required property ScanControlsPresenter controls
    required property ViewState ui

    spacing: 10

    ScanSettingToggle {
        text: "Include hidden and system items"
        detail: "Adds dotfiles and protected macOS paths."
        checked: root.controls.includeHiddenAndSystem
        onSwitched: on => root.controls.includeHiddenAndSystem = on
    }
    ScanSettingToggle {
        text: "Include app bundles and libraries"
        detail: "Searches inside apps and photo libraries; needed files can affect how they work."
        checked: root.controls.includePackages
        onSwitched: on => root.controls.includePackages = on
    }
    ScanSettingToggle {
        text: "Watch these folders while Korvane is open"
        detail: "Shows a refresh reminder when files change. Never moves files automatically."
        enabled: root.controls.canWatch
        checked: root.controls.watching
        onSwitched: on => root.controls.watching = on
    }
    Caption {
        text: root.controls.watchWarning
        color: Brand.orange
    }
    ColumnLayout {
        spacing: 4

        RowLayout {
            spacing: 8

            LinkButton {
                text: "Manage exclusions"
                symbol: "folder.badge.minus"
                leftPadding: 2
                font.pixelSize: 11
                font.weight: Font.Medium
                onClicked: root.ui.showExcluded = true
            }
            Pill {
                visible: root.controls.exclusionCount > 0
                text: root.controls.exclusionCount
                horizontalPadding: 7
                verticalPadding: 2
            }
        }
        Caption {
            text: "Excluded folders and their subfolders are skipped."
            Layout.leftMargin: 21
        }
    }
}
