import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

FoldersSheet {
    id: root

    required property FoldersPresenter folders

    title: "Preferred folders"
    explanation: "Copies in the top folder are kept first, including files in its subfolders. If none match, the first path is kept. Select extra copies again to apply changes."
    emptyText: "Add folders to choose where copies are kept."
    empty: folders.preferredCount === 0
    rows: folders.preferred
    onAddRequested: folders.addPreferred()

    delegate: Item {
        id: row

        required property int index
        required property string path

        width: ListView.view.width
        implicitHeight: controls.implicitHeight + 17
        Accessible.role: Accessible.ListItem
        Accessible.name: path

        RowLayout {
            id: controls
            x: 8
            y: 8
            width: row.width - 20
            spacing: 8

            PlainText {
                text: row.index + 1
                color: Brand.secondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Layout.preferredWidth: 22
            }
            CutText {
                text: row.path
                toolTip: row.path
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            IconButton {
                enabled: row.index > 0
                symbol: "arrow.up"
                toolTip: "Move up"
                accessibleName: "Move " + row.path + " up"
                onClicked: root.folders.movePreferred(row.index, -1)
            }
            IconButton {
                enabled: row.index + 1 < root.folders.preferredCount
                symbol: "arrow.down"
                toolTip: "Move down"
                accessibleName: "Move " + row.path + " down"
                onClicked: root.folders.movePreferred(row.index, 1)
            }
            IconButton {
                symbol: "minus.circle"
                toolTip: "Remove folder"
                accessibleName: "Remove " + row.path
                onClicked: root.folders.removePreferred(row.index)
            }
        }
        Divider {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
}
