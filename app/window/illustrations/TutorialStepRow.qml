import QtQuick
import QtQuick.Layouts
import Korvane.Style

// One numbered step of the guide, with a rule below it. It takes its height from the width it is given.
Item {
    id: root

    required property int number
    required property string title
    required property string detail

    implicitHeight: Math.max(disc.height, texts.height) + 24
    Layout.fillWidth: true

    Rectangle {
        id: disc
        y: 12
        width: 29
        height: 29
        radius: width / 2
        color: Qt.alpha(Brand.violet, 0.09)

        PlainText {
            anchors.centerIn: parent
            text: root.number
            font.weight: Font.DemiBold
            color: Brand.violet
        }
    }
    Column {
        id: texts
        x: disc.width + 13
        y: 12
        width: root.width - x
        spacing: 4

        PlainText {
            width: parent.width
            text: root.title
            font.weight: Font.DemiBold
        }
        Paragraph {
            width: parent.width
            text: root.detail
            font.pixelSize: 12
            lineSpacing: 2
        }
    }
    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
        color: Qt.alpha(Brand.border, 0.75)
    }
}
