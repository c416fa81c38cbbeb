import QtQuick
import Korvane.Style

// An item of the menu bar, and the keys that stand for it in every window while no sheet or alert is open.
MenuRow {
    id: root

    property string keys

    leftPadding: 12
    opacity: enabled ? 1 : 0.4

    PlainText {
        anchors.right: parent.right
        anchors.rightMargin: root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        text: root.keys
        font.pixelSize: TextStyle.callout
        color: root.highlighted ? "white" : Brand.muted
        Accessible.ignored: true
    }
    Shortcut {
        sequence: root.keys
        context: Qt.ApplicationShortcut
        enabled: root.enabled
        autoRepeat: false
        onActivated: if (!WindowShortcuts.heldBack())
            root.triggered()
    }
}
