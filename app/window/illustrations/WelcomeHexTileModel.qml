import QtQuick

QtObject {
    // From the centre of the illustration to that of the tile.
    property real x
    property real y
    property real size
    property color color
    property string symbol
}
