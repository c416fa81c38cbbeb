import QtQuick
import Korvane.Previews
import Korvane.Style

Item {
    property alias url: loader.url

    implicitWidth: 82
    implicitHeight: 70
    Accessible.role: Accessible.Graphic
    Accessible.name: "Photo preview for " + loader.name

    ThumbnailLoader {
        id: loader
    }
    SymbolTile {
        id: placeholder
        anchors.fill: parent
        visible: !loader.hasImage
        radius: 10
        border.color: Qt.alpha(Brand.border, 0.8)
        color: Qt.alpha(Brand.violet, 0.07)
        symbol: "photo"
        symbolSize: 16
        symbolWeight: Font.Normal
        symbolColor: Qt.alpha(Brand.violet, 0.7)
    }
    Picture {
        anchors.fill: parent
        image: loader.image
        fills: true
        radius: placeholder.radius
        outline: placeholder.border.color
    }
}
