import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// Scrolls content of the given contentWidth and contentHeight. While that does not fit, the keyboard can reach
// and scroll it; it needs an Accessible.name.
Flickable {
    id: root

    readonly property Item focusedItem: Window.activeFocusItem

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    pixelAligned: true
    activeFocusOnTab: activeFocus || contentHeight > height || contentWidth > width
    onFocusedItemChanged: Scrolling.reveal(root, focusedItem)
    Accessible.role: Accessible.Pane
    Keys.onPressed: event => event.accepted = Scrolling.scrollByKey(root, event.key)

    FocusRing {
        parent: root
        anchors.margins: 0
        radius: 0
        visible: root.activeFocus
    }

    WheelScrolling {
        view: root
    }

    // A screen reader calls the scroll bars after what they scroll.
    T.ScrollBar.vertical: SlimScrollBar {
        Accessible.name: root.Accessible.name
    }
    T.ScrollBar.horizontal: SlimScrollBar {
        Accessible.name: root.Accessible.name
    }
}
