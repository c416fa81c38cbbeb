import QtQuick
import Korvane.Style

RaisedPanel {
    width: label.implicitWidth + 20
    height: label.implicitHeight + 14
    radius: height / 2
    color: Brand.lime
    border.color: Qt.alpha("white", 0.9)
    shadowColor: Qt.alpha(Brand.ink, 0.08)
    shadowBlur: 8
    shadowOffset: 3

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4

        TiltedSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"
            size: 11
            // Room for its soft edge.
            width: implicitWidth + 2
            height: width
        }
        TiltedText {
            anchors.verticalCenter: parent.verticalCenter
            text: "ONE TO KEEP"
            font.pixelSize: 9
            font.weight: Font.Bold
            font.letterSpacing: 0.7
        }
    }
}
