import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// A lazily built list that the keyboard walks row by row. Its rows are ListRows, each a stop for Tab before the
// controls in it, and in a list of choices the chosen row is its one stop. The controls of its header come first. The arrows and the page keys move the
// keys from row to row, which a screen reader hears. It needs an Accessible.name.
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
    // What had the keys within the list while they were there, and whether something did.
    property Item focusedWithin
    property bool hadKeys
    // The row that showRow brought into sight, and where that left the list.
    property int shownRow: -1
    property real shownAt
    // The row that has or last had the keys, which a screen reader hears as selected, and to which they come back.
    property int keyRow: -1
    // Where the keys go when the last row goes with them; by default, to what follows the list.
    property Item whenEmpty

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
    // while the list or that part changes height, as the layout around it settles, until the list is scrolled, if
    // it is the choice of a list of choices.
    function showRow(index: int) {
        keyRow = index;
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
        if (shownRow >= 0 && Math.abs(contentY - shownAt) < 1 && choosing)
            keeping.restart();
    }

    // Hands the keys that came to the list itself, before it had a row for them, to its header or its row.
    function enter() {
        if (Window.activeFocusItem !== root)
            return;
        const first = headerStop();
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason);
        else if (count > 0)
            focusRow(keyRow, Qt.TabFocusReason);
    }

    // The first control of the header that Tab reaches, where Tab comes into the list, or null.
    function headerStop() {
        return headerItem ? nextItemIn(headerItem) : null;
    }

    function inHeader(item) {
        for (; item && headerItem; item = item.parent) {
            if (item === headerItem)
                return true;
        }
        return false;
    }

    // Shift+Tab from the first row: to the last control of the header, or out of the list.
    function backFromRows() {
        const last = headerItem ? lastStopIn(headerItem) : null;
        if (last)
            last.forceActiveFocus(Qt.BacktabFocusReason);
        else
            leave(false);
    }

    // Gives the keys to the row, brought into sight.
    function focusRow(index: int, reason: int) {
        if (count === 0)
            return;
        const row = Math.max(0, Math.min(index, count - 1));
        // The row that has the keys is the current item, which the list keeps while it is out of sight, until the
        // keys have gone on; otherwise they would fall back to the list on the way.
        positionViewAtIndex(row, ListView.Contain);
        forceLayout();
        const item = itemAtIndex(row);
        if (item) {
            // A row is a focus scope, which would give the keys on to the control that last had them in it.
            clearFocusIn(item);
            item.forceActiveFocus(reason);
        }
        showRow(row);
    }

    // The items that these four take have no declared type: qmllint 6.4 crashes on it, in some runs.
    function clearFocusIn(item) {
        for (let child = 0; child < item.children.length; ++child) {
            item.children[child].focus = false;
            clearFocusIn(item.children[child]);
        }
    }

    // The row that holds the item, or null.
    function rowOf(item) {
        for (; item && item !== root; item = item.parent) {
            if (item.parent === contentItem && itemAtIndex(indexAt(item.x + item.width / 2, item.y + item.height / 2)) === item)
                return item;
        }
        return null;
    }

    // The last control within the item that Tab reaches, as Qt orders them: parents before their children.
    function lastStopIn(item) {
        for (let child = item.children.length - 1; child >= 0; --child) {
            const candidate = item.children[child];
            if (!candidate.visible || !candidate.enabled)
                continue;
            const found = lastStopIn(candidate);
            if (found)
                return found;
            if (candidate.activeFocusOnTab)
                return candidate;
        }
        return null;
    }

    // The first control within the item that Tab reaches.
    function nextItemIn(item) {
        const next = item.nextItemInFocusChain(true);
        for (let within = next; within; within = within.parent) {
            if (within === item)
                return next;
        }
        return null;
    }

    // Leaves the list for what comes after it, or before it.
    function leave(forward: bool) {
        (forward ? lastStop : root).nextItemInFocusChain(forward)?.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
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
        if (rows && choosing)
            stepRequested(rows);
        else if (rows)
            focusRow((rowOf(focusedItem)?.index ?? Math.max(0, keyRow)) + rows, Qt.TabFocusReason);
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
    // The row that has or last had the keys: kept when it is scrolled away, for they would fall to the list.
    currentIndex: -1
    highlightFollowsCurrentItem: false
    // The list is a focus scope, which would give the keys back to what last had them within it; Tab would enter
    // the list there and leave it at once. So every lap enters at the row that has or last had the keys. Keys
    // that go to another window are to come back where they were.
    onFocusedItemChanged: {
        Scrolling.reveal(root, focusedItem);
        if (!focusedItem || focusedItem === Window.contentItem)
            return;
        if (!activeFocus) {
            for (let item = focusedWithin; item && item !== root; item = item.parent)
                item.focus = false;
            lastStop.focus = false;
            const start = headerStop() ?? itemAtIndex(keyRow);
            if (start)
                start.focus = true;
        }
        // Keys that fall back to the list, because the row that had them was scrolled away, stay there.
        if (focusedItem === root && !hadKeys)
            Qt.callLater(enter);
        hadKeys = activeFocus && focusedItem !== root;
        focusedWithin = hadKeys ? focusedItem : null;
    }
    onModelChanged: keyRow = -1
    // The rows may come after the keys.
    onCountChanged: enter()
    contentItem.onChildrenChanged: ordering.restart()
    onHeightChanged: keepShownRow()
    onHiddenHeightChanged: keepShownRow()
    Accessible.role: Accessible.List
    Keys.onPressed: event => {
        // A chosen row, which is no stop for Tab, leaves the list at once; Qt would go on from the list.
        const backwards = event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier));
        // From the header, past its own controls, into the rows or out of the list.
        if ((event.key === Qt.Key_Tab || backwards) && inHeader(focusedItem)) {
            event.accepted = !inHeader(focusedItem.nextItemInFocusChain(!backwards));
            if (event.accepted && backwards)
                leave(false);
            else if (event.accepted)
                focusRow(Math.max(0, keyRow), Qt.TabFocusReason);
            return;
        }
        event.accepted = (event.key === Qt.Key_Tab || backwards) && focusedItem !== null && rowOf(focusedItem) === focusedItem;
        if (event.accepted) {
            const next = backwards || choosing ? null : nextItemIn(focusedItem);
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason);
            else
                leave(!backwards);
            return;
        }
        event.accepted = count > 0 ? stepByKey(event.key) : Scrolling.scrollByKey(root, event.key);
    }

    // The last stop within the list, where Shift+Tab comes in from what follows it. It sends the keys on to the
    // last control of the last row, which Qt would find only among the rows that happen to be built, or to the
    // chosen row; and Tab out of the list, to what follows it.
    Item {
        id: lastStop

        function passOn(leaving: bool) {
            if (!activeFocus)
                return;
            if (leaving || root.count === 0) {
                // Past its end, so the next lap starts at its top.
                if (!root.choosing)
                    root.keyRow = 0;
                root.leave(true);
            } else if (root.choosing) {
                root.focusRow(root.keyRow, Qt.BacktabFocusReason);
            } else {
                root.positionViewAtEnd();
                root.forceLayout();
                const row = root.itemAtIndex(root.count - 1);
                (root.lastStopIn(row) ?? row).forceActiveFocus(Qt.BacktabFocusReason);
            }
        }

        activeFocusOnTab: true
    }
    // After everything else that the list holds.
    Component.onCompleted: lastStop.parent = root
    // Once the focus has changed, for it must not be moved while it changes: Qt would finish the change after.
    Connections {
        target: root.Window.window

        property Item before

        function onActiveFocusItemChanged() {
            const after = root.Window.activeFocusItem;
            let within = false;
            for (let item = before; item && !within; item = item.parent)
                within = item === root;
            before = after;
            if (after === lastStop)
                Qt.callLater(lastStop.passOn, within);
        }
    }

    Connections {
        target: root.model?.rowsMoved ? root.model : null

        function onRowsMoved() {
            ordering.restart();
        }
        // The keys leave a row that goes before it goes, for they would fall to the list, and then to wherever
        // Qt sends them, which a screen reader would hear on the way: to the row after it, else the row before
        // it, else to `whenEmpty`.
        function onRowsAboutToBeRemoved(parent, first, last) {
            const row = root.rowOf(root.focusedItem);
            if (!row || row.index < first || row.index > last)
                return;
            if (last + 1 < root.count)
                root.focusRow(last + 1, Qt.TabFocusReason);
            else if (first > 0)
                root.focusRow(first - 1, Qt.TabFocusReason);
            else if (root.whenEmpty)
                root.whenEmpty.forceActiveFocus(Qt.TabFocusReason);
            else
                root.leave(true);
        }
        function onModelReset() {
            if (!root.choosing)
                root.keyRow = -1;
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
        // A screen reader calls it after what it scrolls.
        Accessible.name: root.Accessible.name
    }
}
