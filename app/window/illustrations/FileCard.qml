import QtQuick
import QtQuick.Layouts
import Korvane.Style

// A drawing of a document, for the welcome illustration.
Rectangle {
    id: root

    property color accent
    property bool kept

    component Capsule: Rectangle {
        implicitHeight: 4
        radius: height / 2
        color: Qt.alpha(Brand.ink, 0.09)
    }

    implicitWidth: kept ? 118 : 112
    implicitHeight: kept ? 150 : 142
    radius: 17
    border.color: Qt.alpha(Brand.border, 0.85)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 13
        spacing: 10

        RowLayout {
            TiltedSymbol {
                name: "doc.text"
                size: root.kept ? 21 : 18
                color: Qt.colorEqual(root.accent, Brand.lime) ? Brand.violet : root.accent
            }
            Item {
                Layout.fillWidth: true
            }
            Capsule {
                visible: root.kept
                implicitWidth: 8
                implicitHeight: 8
                color: Brand.lime
                Layout.alignment: Qt.AlignTop
            }
        }
        Capsule {
            implicitWidth: root.kept ? 53 : 42
            color: Qt.alpha(Brand.ink, 0.15)
        }
        Capsule {
            implicitWidth: root.kept ? 70 : 57
        }
        Capsule {
            implicitWidth: root.kept ? 43 : 32
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            spacing: 5

            Capsule {
                implicitWidth: 6
                implicitHeight: 6
                color: root.accent
            }
            TiltedText {
                text: root.kept ? "Ready to review" : "Same file"
                font.pixelSize: root.kept ? 8 : 7
                font.weight: Font.Medium
                color: Brand.muted
            }
        }
    }
}
