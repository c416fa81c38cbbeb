import QtQuick
import Korvane.Style
import Korvane.Window

FoldersSheet {
    id: root

    required property FoldersPresenter folders

    title: "Excluded folders"
    explanation: "Korvane skips these folders and everything inside them. They stay excluded on this Mac; update the list if folders move. Rescan to apply changes."
    emptyText: "No folders excluded yet."
    empty: folders.excludedCount === 0
    rows: folders.excluded
    onAddRequested: folders.addExcluded()

    delegate: ListRow {
        id: row

        required property string path

        verticalPadding: 7
        Accessible.name: path

        contentItem: Item {
            implicitHeight: Math.max(label.implicitHeight, remove.implicitHeight)

            SelectableText {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: remove.x - 12
                text: row.path
                horizontalAlignment: Text.AlignLeft
            }
            StandardButton {
                id: remove
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "minus.circle"
                toolTip: "Remove excluded folder"
                onClicked: root.folders.removeExcluded(row.index)
                Accessible.name: "Remove " + row.path
            }
        }
    }
}
