import QtQuick
import Korvane.Style

// How a scan-mode card gives way under a press.
QtObject {
    property bool pressed
    property real depth: pressed ? 1 : 0
    readonly property real opacity: 1 - 0.12 * depth
    readonly property real scale: Motion.reduced ? 1 : 1 - 0.015 * depth

    Behavior on depth  {
        Ease {
            milliseconds: 120
            easing.type: Easing.OutQuad
        }
    }
}
