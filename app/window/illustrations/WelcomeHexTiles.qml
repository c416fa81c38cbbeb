import QtQuick
import Korvane.Style

// The hexagons that float around the cards, in the order in which they arrive.
Item {
    id: root

    required property bool settled
    readonly property list<WelcomeHexTileModel> tiles: [
        WelcomeHexTileModel {
            x: -112
            y: -102
            size: 39
            color: Brand.salmon
        },
        WelcomeHexTileModel {
            x: -126
            y: -35
            size: 47
            color: Brand.violet
            symbol: "doc.text"
        },
        WelcomeHexTileModel {
            x: -118
            y: 42
            size: 31
            color: Brand.mint
        },
        WelcomeHexTileModel {
            x: -82
            y: 111
            size: 38
            color: Brand.lime
        },
        WelcomeHexTileModel {
            x: 86
            y: -117
            size: 28
            color: Brand.lime
        },
        WelcomeHexTileModel {
            x: 124
            y: -48
            size: 43
            color: Brand.teal
            symbol: "doc.text"
        },
        WelcomeHexTileModel {
            x: 119
            y: 37
            size: 34
            color: Brand.salmon
        },
        WelcomeHexTileModel {
            x: 84
            y: 106
            size: 29
            color: Brand.violet
        }
    ]

    Repeater {
        model: root.tiles.length

        SignalHexTile {
            tile: root.tiles[index]
            settled: root.settled
        }
    }
}
