import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// Shown for as long as there is more than fits.
T.ScrollBar {
    id: root
    implicitWidth: 10
    implicitHeight: 10
    padding: 2
    visible: size > 0 && size < 1
    minimumSize: 0.06
    hoverEnabled: true

    contentItem: Rectangle {
        radius: 3
        color: Qt.alpha(Brand.ink, root.pressed || root.hovered ? 0.5 : 0.25)
    }
}
