import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// The delegate of a ScrollList: a list item, which the arrows give the keys to, with its contentItem at the list's
// width and, in a bordered list, a line between it and the row above. It needs an Accessible.name.
T.ItemDelegate {
    id: root

    required property int index
    readonly property ScrollList list: ListView.view as ScrollList
    // What a screen reader hears as selected: the row that has the keys, unless the list says otherwise.
    property bool current: list ? list.keyRow === index : false
    property bool divided: true
    property alias ring: ring

    width: ListView.view.width
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: 12
    // A stop for Tab, before the controls in it, unless its list is one of choices, which is one stop.
    focusPolicy: list && !list.choosing ? Qt.TabFocus : Qt.NoFocus
    onActiveFocusChanged: {
        if (!activeFocus || !list)
            return;
        list.currentIndex = index;
        if (!list.choosing)
            list.keyRow = index;
    }
    // The keys that came to the list before its rows go to the row that is to have them.
    Component.onCompleted: {
        if (!list || index !== Math.max(0, list.keyRow))
            return;
        if (list.Window.activeFocusItem === list) {
            forceActiveFocus(Qt.TabFocusReason);
            list.currentIndex = index;
        } else if (!list.activeFocus && !list.headerStop()) {
            focus = true;
        }
    }
    // Qt would go back from the first row to the list, which gives the keys to its row again.
    Keys.onBacktabPressed: event => {
        event.accepted = index === 0 && list !== null;
        if (event.accepted)
            list.backFromRows();
    }
    Accessible.focusable: true
    Accessible.selectable: true
    Accessible.selected: current

    Divider {
        x: root.leftPadding
        width: root.availableWidth
        visible: root.divided && root.index > 0
        opacity: 0.7
    }
    FocusRing {
        id: ring
        anchors.margins: 1
        radius: 4
        visible: root.visualFocus
    }
}
