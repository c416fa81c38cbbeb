import QtQuick
import Korvane.Style

// A rounded surface with a shadow below it.
Item {
    id: root

    property alias color: surface.color
    property alias radius: surface.radius
    property alias border: surface.border
    property alias shadowColor: shadow.color
    property alias shadowBlur: shadow.blur
    property real shadowOffset: 3

    Shadow {
        id: shadow
        x: -2 * blur
        y: -2 * blur + root.shadowOffset
        width: root.width + 4 * blur
        height: root.height + 4 * blur
        radius: surface.radius
        blur: 8
        color: Qt.alpha(Brand.ink, 0.16)
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 8
        border.color: Brand.border
    }
}
