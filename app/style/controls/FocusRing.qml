import QtQuick
import Korvane.Style

// Drawn around its parent while that has the keyboard's focus.
Rectangle {
    property real innerRadius

    anchors.fill: parent
    anchors.margins: -3
    radius: innerRadius + 3
    color: "transparent"
    border.color: Qt.alpha(Brand.violet, 0.6)
    border.width: 2
}
