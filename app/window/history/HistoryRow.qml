import QtQuick
import Korvane.Style
import Korvane.Window

// One file of a move. The first of them bears the date of the move above it.
ListRow {
    id: root

    required property HistoryPresenter history
    required property string heading
    required property string path
    required property string status
    required property bool inTrash

    topPadding: 8 + (heading !== "" ? date.height : 0)
    bottomPadding: 8
    Accessible.name: path

    Rectangle {
        id: date
        width: root.width
        height: 26
        visible: root.heading !== ""
        color: Qt.tint("white", Qt.alpha(Brand.border, 0.35))

        PlainText {
            x: root.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            text: root.heading
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Brand.muted
            Accessible.role: Accessible.Heading
        }
    }

    contentItem: Item {
        implicitHeight: Math.max(texts.implicitHeight, buttons.implicitHeight)

        Column {
            id: texts
            width: buttons.x - 12
            spacing: 4

            SelectableText {
                width: parent.width
                text: root.path
                horizontalAlignment: Text.AlignLeft
            }
            Caption {
                width: parent.width
                text: root.status
                color: Brand.secondary
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            spacing: 8

            StandardButton {
                visible: root.inTrash
                text: "Show in Trash"
                onClicked: root.history.showInTrash(root.index)
            }
            StandardButton {
                visible: root.inTrash
                enabled: root.inTrash && root.history.canRestore
                text: "Restore…"
                toolTip: "Restore this item from Trash. Korvane will not overwrite an existing file."
                onClicked: root.history.restore(root.index)
            }
            IconButton {
                y: 1
                enabled: root.history.canRemove
                symbol: "trash"
                toolTip: "Remove this history entry only; the file in Trash is unchanged."
                accessibleName: "Remove history entry for " + root.path
                onClicked: root.history.askToRemove(root.index)
            }
        }
    }
}
