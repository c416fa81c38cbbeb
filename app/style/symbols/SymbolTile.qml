import QtQuick
import Korvane.Style

// A symbol in the middle of a tinted square with rounded corners.
Rectangle {
    property alias symbol: icon.name
    property alias symbolColor: icon.color
    property alias symbolSize: icon.size
    property alias symbolWeight: icon.weight
    property real side: 42

    implicitWidth: side
    implicitHeight: side
    radius: 12
    color: Qt.alpha(symbolColor, 0.1)

    Symbol {
        id: icon
        anchors.fill: parent
        color: Brand.violet
        weight: Font.DemiBold
    }
}
