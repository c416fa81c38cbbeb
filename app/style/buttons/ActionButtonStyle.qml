import QtQuick
import Korvane.Style

// The two looks of an action button: ink for the main action of a place, white with a border for the others.
Rectangle {
    property bool prominent
    readonly property color foreground: prominent ? "white" : Brand.ink

    radius: 10
    color: prominent ? Brand.ink : "white"
    border.color: Brand.border
    border.width: prominent ? 0 : 1
}
