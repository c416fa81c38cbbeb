import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Rectangle {
    id: root

    required property ScopePresenter scope
    required property FinderCommands commands

    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        spacing: 12

        SymbolTile {
            symbol: "folder.fill"
            symbolSize: 16
            symbolWeight: Font.Medium
            side: 34
            radius: 9
            color: Qt.alpha(Brand.violet, 0.09)
        }
        ColumnLayout {
            spacing: 2
            Layout.rightMargin: 24

            Caption {
                text: root.scope.caption
            }
            CutText {
                text: root.scope.title
                toolTip: root.scope.toolTip
                font.pixelSize: 14
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
        }
        ActionButton {
            text: root.scope.rescanLabel
            symbol: "arrow.clockwise"
            enabled: root.commands.idle
            onClicked: root.commands.rescan()
        }
        ActionButton {
            text: "Change Folders…"
            prominent: true
            enabled: root.commands.idle
            onClicked: root.commands.chooseFolder()
        }
    }
    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
    Shortcut {
        sequence: "Ctrl+R"
        enabled: root.visible && root.commands.idle
        autoRepeat: false
        onActivated: if (!WindowShortcuts.heldBack())
            root.commands.rescan()
    }
}
