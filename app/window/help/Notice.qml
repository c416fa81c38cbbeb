import QtQuick
import QtQuick.Layouts
import Korvane.Style

// A symbol and a sentence in a box of the sheet's width.
Rectangle {
    id: root

    property alias symbol: label.symbol
    property alias symbolColor: label.symbolColor
    property alias text: label.text
    property alias textColor: label.color
    property alias font: label.font

    implicitHeight: label.implicitHeight + 24
    Layout.fillWidth: true

    SymbolLabel {
        id: label
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8
        font.weight: Font.Medium
    }
}
