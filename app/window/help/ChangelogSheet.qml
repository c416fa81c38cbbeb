import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

DoneSheet {
    id: root

    title: "What’s New"
    implicitWidth: 560
    implicitHeight: 290
    padding: 24
    spacing: 16

    RowLayout {
        spacing: 12

        SymbolTile {
            symbol: "sparkles"
            symbolSize: 18
            Layout.alignment: Qt.AlignTop
        }
        ColumnLayout {
            spacing: 4

            TitleText {
                text: root.title
                font.pixelSize: 24
            }
            Caption {
                text: "Korvane " + Qt.application.version
                font.pixelSize: 12
            }
        }
        DoneButton {
            sheet: root
            Layout.alignment: Qt.AlignTop
        }
    }
    Divider {
    }
    ColumnLayout {
        spacing: 14

        PlainText {
            text: "Review cleanup plans"
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        Paragraph {
            text: "Open a cleanup plan from the File menu. Choose its folders so Korvane can scan them again, then review the suggested copies before moving anything to Trash. A read-only command-line tool can also share duplicate findings with compatible local agents."
            color: Brand.muted
            lineSpacing: 3
            Layout.fillWidth: true
        }
        Notice {
            symbol: "lock.shield"
            text: "Review matches before moving anything to Trash."
            font.pixelSize: 12
            textColor: Brand.muted
            radius: 11
            border.color: Qt.alpha(Brand.border, 0.8)
        }
    }
    Item {
        Layout.topMargin: -root.spacing
        Layout.fillHeight: true
    }
}
