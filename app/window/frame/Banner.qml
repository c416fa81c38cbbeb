import QtQuick
import QtQuick.Layouts
import Korvane.Style

// A strip that says something about the results and offers one action.
Rectangle {
    default property alias action: action.data
    property alias symbol: icon.name
    property alias symbolColor: icon.color
    property alias title: title.text
    property alias detail: detail.text

    implicitHeight: row.implicitHeight + 20
    Layout.fillWidth: true

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 10

        Symbol {
            id: icon
        }
        ColumnLayout {
            spacing: 2

            PlainText {
                id: title
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            Caption {
                id: detail
            }
        }
        Row {
            id: action
        }
    }
}
