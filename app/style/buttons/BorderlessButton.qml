import QtQuick
import Korvane.Style

// A button that is only its label until the pointer comes near.
ButtonBase {
    id: root
    horizontalPadding: 5
    verticalPadding: 2
    radius: 5
    color: Brand.violet

    background: Rectangle {
        radius: root.radius
        color: Qt.alpha(root.color, root.down ? 0.16 : root.hovered && root.enabled ? 0.08 : 0)
    }
}
