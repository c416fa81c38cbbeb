import QtQuick
import QtQuick.Layouts
import Korvane.Style

Rectangle {
    property alias text: label.text

    implicitHeight: label.implicitHeight
    visible: text !== ""
    color: Brand.warningBackground
    Layout.fillWidth: true

    PlainText {
        id: label
        width: parent.width
        padding: 10
        font.pixelSize: TextStyle.callout
    }
}
