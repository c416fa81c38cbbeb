import QtQuick
import QtQuick.Templates as T
import Korvane.Style

T.MenuItem {
    id: root
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 26
    leftPadding: 24
    rightPadding: 12
    font.family: TextStyle.family
    font.pixelSize: TextStyle.callout
    hoverEnabled: true
    Accessible.name: text

    indicator: Symbol {
        x: 6
        height: root.height
        visible: root.checked
        name: "checkmark"
        size: 11
        weight: Font.Bold
        color: label.color
    }
    contentItem: PlainText {
        id: label
        text: root.text
        font: root.font
        color: root.highlighted ? "white" : Brand.ink
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        visible: root.highlighted
        radius: 5
        color: Brand.violet
    }
}
