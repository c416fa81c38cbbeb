import QtQuick
import Korvane.Style

// The ordinary bordered button. With a symbol and no text it needs a toolTip and an Accessible.name.
ButtonBase {
    id: root

    // The look of the button that Return stands for in a sheet.
    property bool isDefault
    property bool destructive

    waitsWhenShown: destructive
    horizontalPadding: text === "" ? 8 : 12
    color: isDefault ? "white" : destructive ? Brand.destructive : Brand.ink
    Accessible.defaultButton: isDefault

    background: Rectangle {
        implicitWidth: root.text === "" ? 0 : 68
        implicitHeight: 26
        radius: root.radius
        color: Qt.darker(root.isDefault ? Brand.violet : "white", root.down ? 1.12 : root.hovered && root.enabled ? 1.04 : 1)
        border.color: Qt.darker(Brand.border, 1.06)
        border.width: root.isDefault ? 0 : 1
    }
}
