import QtQuick
import QtQuick.Templates as T
import Korvane.Style

T.TextField {
    id: root

    property alias toolTip: tip.text

    implicitWidth: 160
    implicitHeight: 28
    leftPadding: 9
    rightPadding: 9
    verticalAlignment: TextInput.AlignVCenter
    font.family: TextStyle.family
    font.pixelSize: TextStyle.body
    font.preferShaping: TextStyle.needsShaping(text)
    color: Brand.ink
    selectionColor: Brand.selection
    selectedTextColor: color
    selectByMouse: true
    opacity: enabled ? 1 : 0.45
    Accessible.name: placeholderText
    Accessible.description: toolTip

    PlainText {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.length === 0 && root.preeditText === ""
        text: root.placeholderText
        font: root.font
        color: Brand.secondary
        Accessible.ignored: true
    }
    Tip {
        id: tip
    }

    background: Rectangle {
        radius: 7
        border.color: Qt.darker(Brand.border, 1.06)

        FocusRing {
            visible: root.activeFocus
            innerRadius: 7
        }
    }
}
