import QtQuick
import Korvane.Style

// A short label on a capsule of its own colour.
Rectangle {
    id: root

    property alias symbol: label.symbol
    property alias text: label.text
    property alias font: label.font
    property color tint: Brand.violet
    property real horizontalPadding: 8
    property real verticalPadding: 4

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: Qt.alpha(tint, 0.09)

    SymbolLabel {
        id: label
        x: root.horizontalPadding
        y: root.verticalPadding
        font.pixelSize: TextStyle.caption
        font.weight: Font.DemiBold
        color: root.tint
    }
}
