import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Rectangle {
    id: root

    required property FinderCommands commands
    required property ViewState ui
    property alias leading: leading.data
    // A sheet is shown, and takes all input.
    property bool covered

    component ToolbarButton: BorderlessButton {
        horizontalPadding: 8
        verticalPadding: 5
        font.pixelSize: TextStyle.callout
        color: Brand.ink
    }

    implicitHeight: 33
    color: Brand.background

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 10
        anchors.bottomMargin: 1
        spacing: 2

        Row {
            id: leading
        }
        Item {
            Layout.fillWidth: true
        }
        ToolbarButton {
            text: "History"
            symbol: "clock.arrow.circlepath"
            toolTip: "View cleanup history"
            enabled: root.commands.idle && !root.covered
            onClicked: root.ui.showHistory = true
        }
        ToolbarButton {
            text: "What’s New"
            symbol: "sparkles"
            toolTip: "See what changed in this version"
            enabled: !root.covered
            onClicked: root.ui.showChangelog = true
        }
        ToolbarButton {
            text: "Guide"
            symbol: "questionmark.circle"
            toolTip: "Step-by-step help for scanning, reviewing, and moving files"
            enabled: !root.covered
            onClicked: root.commands.showGuide()
        }
    }
    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
