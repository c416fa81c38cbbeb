import QtQuick
import QtQuick.Layouts
import Korvane.Style

// A message in the middle of the area it is given, above its actions.
Item {
    id: root

    default property alias actions: actions.data
    property alias symbol: icon.name
    property alias title: title.text
    property alias detail: detail.text

    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 12

        Symbol {
            id: icon
            size: 38
            weight: Font.Light
            color: Brand.violet
            Layout.alignment: Qt.AlignHCenter
        }
        TitleText {
            id: title
            font.pixelSize: 28
            Layout.alignment: Qt.AlignHCenter
        }
        PlainText {
            id: detail
            font.pixelSize: 14
            color: Brand.muted
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: 420
            Layout.alignment: Qt.AlignHCenter
        }
        Row {
            id: actions
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
