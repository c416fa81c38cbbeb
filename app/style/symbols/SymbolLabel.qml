import QtQuick
import Korvane.Style

// A symbol before a text; either may be missing. Given too little width, the text wraps.
Item {
    id: root

    property alias symbol: icon.name
    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property color symbolColor: color
    property real spacing: Math.round(font.pixelSize * 0.5)
    property alias toolTip: tip.text
    readonly property real textIndent: symbol === "" ? 0 : icon.width + (text === "" ? 0 : spacing)

    implicitWidth: textIndent + Math.ceil(label.implicitWidth)
    implicitHeight: label.implicitHeight
    baselineOffset: label.y + label.baselineOffset
    Accessible.role: Accessible.StaticText
    Accessible.name: text || toolTip
    Accessible.description: toolTip

    Symbol {
        id: icon
        y: label.y + Math.round((label.implicitHeight / Math.max(1, label.lineCount) - height) / 2)
        visible: name !== ""
        size: label.font.pixelSize
        weight: label.font.weight
        color: root.symbolColor
    }
    PlainText {
        id: label
        x: root.textIndent
        y: Math.round((root.height - height) / 2)
        width: root.width - x
        Accessible.ignored: true
    }
    Tip {
        id: tip
    }
}
