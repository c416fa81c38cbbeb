import QtQuick
import Korvane.Style

// A name or a path that loses its middle when it is too long. In a layout, give it Layout.fillWidth.
Item {
    id: root

    property string text
    property alias maximumLineCount: cut.maximumLineCount
    property alias font: label.font
    property alias color: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    property alias toolTip: tip.text

    implicitWidth: cut.naturalWidth
    implicitHeight: label.implicitHeight
    baselineOffset: label.baselineOffset
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.description: toolTip

    MiddleCut {
        id: cut
        text: root.text
        font: label.font
        width: root.width
    }
    PlainText {
        id: label
        width: root.width
        text: cut.shown
        // Decided by the whole text, by which the cut is measured.
        font.preferShaping: TextStyle.needsShaping(root.text)
        wrapMode: cut.maximumLineCount === 1 ? Text.NoWrap : Text.Wrap
        Accessible.ignored: true
    }
    Tip {
        id: tip
    }
}
