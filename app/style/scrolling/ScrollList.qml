import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// A lazily built list that the keyboard can scroll. It needs an Accessible.name.
ListView {
    id: root

    // A white ground and an outline.
    property bool bordered
    // How much of its lower end a page that scrolls it has hidden: the scroll bar keeps to the rest.
    property real hiddenHeight
    readonly property Item focusedItem: Window.activeFocusItem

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
    onFocusedItemChanged: Scrolling.reveal(root, focusedItem)
    Accessible.role: Accessible.List
    Keys.onPressed: event => event.accepted = Scrolling.scrollByKey(root, event.key)

    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        visible: root.bordered
    }
    Rectangle {
        parent: root
        anchors.fill: parent
        color: "transparent"
        border.color: root.focusedItem === root ? Qt.alpha(Brand.violet, 0.6) : Brand.border
        border.width: root.focusedItem === root ? 2 : root.bordered ? 1 : 0
    }

    T.ScrollBar.vertical: SlimScrollBar {
        bottomPadding: padding + Math.max(0, Math.min(root.hiddenHeight, root.height - 40))
    }
}
