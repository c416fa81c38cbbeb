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

        readonly property int numberWidth: 68
        readonly property int valueWidth: 210
        readonly property int headerHeight: 34
        readonly property int valueHeight: Math.max(42, 3 * Math.ceil(cellFont.height))

        anchors.fill: parent
        model: root.table.grid
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        pixelAligned: true
        // The keys scroll it from the start, as they scroll a text.
        focus: true
        activeFocusOnTab: true
        animate: false
        columnWidthProvider: column => column === 0 ? numberWidth : valueWidth
        rowHeightProvider: row => row === 0 ? headerHeight : valueHeight
        // Left to itself the view would estimate these from its first cell.
        contentWidth: numberWidth + (columns - 1) * valueWidth
        contentHeight: headerHeight + (rows - 1) * valueHeight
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
        WheelScrolling {
            view: view
        }

        delegate: TableCell {
            valueFont: cellFont.font
            showsFocus: view.activeFocus
            onEntered: root.makeCurrent(row, column)
        }
        T.ScrollBar.vertical: SlimScrollBar {
            Accessible.name: view.Accessible.name
        }
        T.ScrollBar.horizontal: SlimScrollBar {
            Accessible.name: view.Accessible.name
        }
    }
}
