import QtQuick
import Korvane.Style
import Korvane.Window

// Until it settles, a tile lies farther out, lower, smaller and paler.
Item {
    id: root

    required property int index
    required property WelcomeHexTileModel tile
    required property bool settled
    property real looseness: settled ? 0 : 1

    x: tile.x + (tile.x < 0 ? -8 : 8) * looseness
    y: tile.y + 7 * looseness
    scale: 1 - 0.1 * looseness
    opacity: 1 - 0.38 * looseness

    WelcomeHexagon {
        anchors.centerIn: parent
        // The outline reaches beyond the corners.
        width: root.tile.size + 2
        height: width
        fill: Qt.alpha(root.tile.color, root.tile.symbol === "" ? 0.11 : 0.16)
        stroke: Qt.alpha(root.tile.color, 0.42)

        Symbol {
            anchors.fill: parent
            name: root.tile.symbol
            size: 0.32 * root.tile.size
            color: Qt.alpha(root.tile.color, 0.75)
        }
    }

    Behavior on looseness  {
        enabled: !Motion.reduced

        SequentialAnimation {
            PauseAnimation {
                duration: 25 * root.index
            }
            NumberAnimation {
                duration: 420
                easing.type: Easing.OutQuad
            }
        }
    }
}
