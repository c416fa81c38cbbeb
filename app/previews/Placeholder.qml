import QtQuick
import QtQuick.Layouts
import Korvane.Style

// Says, in the middle of its area, why there is nothing else to see.
Item {
    property alias symbol: icon.name
    property alias title: title.text
    property alias detail: detail.text

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 10

        Symbol {
            id: icon
            size: 28
            weight: Font.Light
            color: Brand.violet
            Layout.alignment: Qt.AlignHCenter
        }
        CutText {
            id: title
            font.pixelSize: 15
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        PlainText {
            id: detail
            font.pixelSize: 12
            color: Brand.muted
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 3
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
