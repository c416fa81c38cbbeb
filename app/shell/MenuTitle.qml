import QtQuick
import QtQuick.Templates as T
import Korvane.Style

T.MenuBarItem {
    id: root

    // Without the mark of the key that opens the menu together with Alt.
    readonly property string label: text.replace("&", "")
    property bool wasOpen

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 26
    horizontalPadding: 10
    hoverEnabled: true
    onPressed: wasOpen = menu.visible
    onReleased: afterClick.start()
    // Qt calls it a menu bar, and puts that role back as soon as a screen reader is listening.
    Accessible.role: Accessible.MenuItem
    Accessible.onRoleChanged: if (Accessible.role !== Accessible.MenuItem)
        Accessible.role = Accessible.MenuItem
    Accessible.name: label

    // Qt's menu bar misses an Escape that comes while the pointer is on the title, and takes the next click for
    // one that closes.
    Timer {
        id: afterClick
        interval: 0
        onTriggered: if (!root.wasOpen && !root.menu.visible)
            root.triggered()
    }

    contentItem: PlainText {
        text: root.label
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        radius: 5
        color: Qt.alpha(Brand.ink, root.menu?.visible ? 0.12 : root.hovered || root.visualFocus ? 0.06 : 0)
    }
}
