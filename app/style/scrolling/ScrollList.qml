import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// A lazily built list that the keyboard can scroll. It needs an Accessible.name.
ListView {
    id: root

    // A white ground and an outline.
    property bool bordered
    // Where the rows are choices, the keys ask to move the choice by a number of rows instead of scrolling.
    property bool choosing
    // How much of its lower end a page that scrolls it has hidden: the scroll bar keeps to the rest.
    property real hiddenHeight
    // What the outline and the scroll bar leave out of it, so that they keep to what is in sight.
    readonly property real outOfSight: Math.max(0, Math.min(hiddenHeight, height - 40))
    readonly property Item focusedItem: Window.activeFocusItem
    // What had the keys within the list while they were there.
    property Item focusedWithin
    // The row that showRow brought into sight, and where that left the list.
    property int shownRow: -1
    property real shownAt

    signal stepRequested(int rows)

    // Tab and a screen reader take the rows in the order of their items, which would otherwise be the order in
    // which they were made, or had before a move.
    function orderRows() {
        forceLayout();
        const rows = [];
        const items = contentItem.children;
        for (let child = 0; child < items.length; ++child) {
            const item = items[child];
            const index = typeof item.index === "number" ? item.index : indexAt(item.x + item.width / 2, item.y + item.height / 2);
            if (index >= 0 && itemAtIndex(index) === item)
                rows.push({
                        "item": item,
                        "index": index
                    });
        }
        rows.sort((a, b) => a.index - b.index);
        Stacking.putInOrder(rows.map(row => row.item));
    }

    // Brings the row into the part of the list that is in sight, above what the page hides of it. It stays there
    // while the list or that part changes height, as the layout around it settles, until the list is scrolled.
    function showRow(index: int) {
        positionViewAtIndex(index, ListView.Contain);
        const row = itemAtIndex(index);
        const below = row ? row.y + row.height - (contentY + height - hiddenHeight) : 0;
        if (below > 0)
            contentY += below;
        shownRow = index;
        shownAt = contentY;
    }
    // Shown again once the layout has settled, for the list places its rows only then.
    function keepShownRow() {
        if (shownRow >= 0 && Math.abs(contentY - shownAt) < 1)
            keeping.restart();
    }

    function stepByKey(key: int): bool {
        const shown = Math.max(1, height - hiddenHeight);
        const middle = contentY + shown / 2;
        const row = itemAtIndex(indexAt(width / 2, middle)) ?? itemAtIndex(indexAt(width / 2, middle + spacing));
        const page = Math.max(1, Math.floor(shown / ((row ? row.height : shown) + spacing)) - 1);
        const rows = {
            [Qt.Key_Up]: -1,
            [Qt.Key_Down]: 1,
            [Qt.Key_PageUp]: -page,
            [Qt.Key_PageDown]: page,
            [Qt.Key_Home]: -count,
            [Qt.Key_End]: count
        }[key];
        if (rows)
            stepRequested(rows);
        return rows !== undefined;
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    pixelAligned: true
    // Tab needs the rows just out of sight. Qt's cache would build them in the background, and complains when
    // the model is reset meanwhile.
    cacheBuffer: 0
    displayMarginBeginning: activeFocus ? 40 : 0
    displayMarginEnd: activeFocus ? 120 : 0
    activeFocusOnTab: true
    keyNavigationEnabled: false
    currentIndex: -1
    // The list is a focus scope, which would give the keys back to what last had them within it; Tab would enter
    // the list there and leave it at once. So every lap enters at the list itself. Keys that go to another window
    // are to come back where they were.
    onFocusedItemChanged: {
        Scrolling.reveal(root, focusedItem);
        if (!focusedItem || focusedItem === Window.contentItem)
            return;
        if (!activeFocus)
            for (let item = focusedWithin; item && item !== root; item = item.parent)
                item.focus = false;
        focusedWithin = activeFocus && focusedItem !== root ? focusedItem : null;
    }
    contentItem.onChildrenChanged: ordering.restart()
    onHeightChanged: keepShownRow()
    onHiddenHeightChanged: keepShownRow()
    Accessible.role: Accessible.List
    Keys.onPressed: event => {
        // Tab goes on from the list to its first row, which may have been scrolled away and not be made yet.
        if (event.key === Qt.Key_Tab && focusedItem === root && !choosing) {
            positionViewAtBeginning();
            orderRows();
        }
        event.accepted = choosing ? stepByKey(event.key) : Scrolling.scrollByKey(root, event.key);
    }

    Connections {
        target: root.model?.rowsMoved ? root.model : null

        function onRowsMoved() {
            ordering.restart();
        }
    }
    // Once the rows have been laid out.
    Timer {
        id: ordering
        interval: 0
        onTriggered: root.orderRows()
    }
    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        visible: root.bordered
    }
    Rectangle {
        parent: root
        anchors.fill: parent
        anchors.bottomMargin: root.outOfSight
        color: "transparent"
        border.color: root.focusedItem === root ? Qt.alpha(Brand.violet, 0.6) : Brand.border
        border.width: root.focusedItem === root ? 2 : root.bordered ? 1 : 0
    }

    WheelScrolling {
        view: root
    }

    Timer {
        id: keeping
        interval: 0
        onTriggered: if (root.shownRow < root.count)
            root.showRow(root.shownRow)
    }

    T.ScrollBar.vertical: SlimScrollBar {
        bottomPadding: padding + root.outOfSight
    }
}
