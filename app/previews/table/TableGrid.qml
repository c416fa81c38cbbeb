import QtQuick
import QtQuick.Templates as T
import Korvane.Previews
import Korvane.Style

// Only the cells in sight exist. The arrow keys move from cell to cell, and Copy takes the current one.
Rectangle {
    id: root

    required property CSVPreviewModel table

    function makeCurrent(row: int, column: int) {
        view.selectionModel.setCurrentIndex(view.model.index(row, column), ItemSelectionModel.NoUpdate);
    }

    FontMetrics {
        id: cellFont
        font.family: TextStyle.monospacedFamily
        font.pixelSize: 11
    }
    TableView {
        id: view
        anchors.fill: parent
        model: root.table.grid
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        pixelAligned: true
        activeFocusOnTab: true
        animate: false
        columnWidthProvider: column => column === 0 ? 68 : 210
        rowHeightProvider: row => row === 0 ? 34 : Math.max(42, 3 * Math.ceil(cellFont.height))
        onActiveFocusChanged: if (activeFocus && currentRow < 0)
            root.makeCurrent(1, 1)
        Accessible.role: Accessible.Table
        Accessible.name: "Rows of " + root.table.name
        Keys.onPressed: event => {
            event.accepted = event.matches(StandardKey.Copy);
            if (event.accepted)
                root.table.grid.copy(currentRow, currentColumn);
        }

        selectionModel: ItemSelectionModel {
            model: view.model
        }
        delegate: TableCell {
            valueFont: cellFont.font
            showsFocus: view.activeFocus
            onEntered: root.makeCurrent(row, column)
        }
        T.ScrollBar.vertical: SlimScrollBar {
        }
        T.ScrollBar.horizontal: SlimScrollBar {
        }
    }
}
