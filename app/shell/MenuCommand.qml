import QtQuick
import Korvane.Style

// An item of the menu bar, and the keys that stand for it in every window.
MenuRow {
    id: root

    property string keys
    // Whether its keys act over a sheet or an alert as well, as those of the application's own commands do.
    property bool overSheets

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
        onActivated: if (root.overSheets || !WindowShortcuts.heldBack())
            root.triggered()
    }
}
