import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Rectangle {
    id: root

    required property SummaryPresenter summary
    required property FinderCommands commands

    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 8

        RowLayout {
            spacing: 16

            ColumnLayout {
                spacing: 4

                PlainText {
                    text: root.summary.title
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.Heading
                }
                Caption {
                    text: root.summary.counts
                }
                Caption {
                    text: root.summary.identicalCounts
                }
                SymbolLabel {
                    visible: root.summary.showsPhotoNote
                    symbol: "eye"
                    text: "Visual suggestions · not verified as duplicates"
                    font.pixelSize: TextStyle.caption
                    color: Brand.muted
                }
                Caption {
                    text: root.summary.duration
                }
            }
            ColumnLayout {
                visible: root.summary.offersCompare
                spacing: 4

                ActionButton {
                    text: "Compare Contents"
                    toolTip: "Read and compare file data to confirm which same-name files are exact copies"
                    prominent: true
                    enabled: root.summary.canAct
                    onClicked: root.summary.checkContents()
                    Layout.alignment: Qt.AlignRight
                }
                Caption {
                    text: "Reads file data · may take longer"
                    Layout.fillWidth: false
                    Layout.alignment: Qt.AlignRight
                }
            }
            ActionButton {
                id: select
                visible: root.summary.offersSelect
                text: root.summary.selectLabel
                toolTip: root.summary.selectToolTip
                prominent: true
                enabled: root.summary.canAct
                onClicked: root.summary.selectAllButOne()

                contentItem: Column {
                    spacing: 2

                    PlainText {
                        text: select.text
                        font: select.font
                        color: select.color
                        Accessible.ignored: true
                    }
                    Caption {
                        text: root.summary.selectDetail
                        color: select.color
                        opacity: 0.82
                    }
                }
            }
        }
        RowLayout {
            visible: root.summary.keepRule !== ""
            spacing: 6

            SymbolLabel {
                symbol: "checkmark.circle.fill"
                symbolColor: Brand.violet
                spacing: 6
                text: root.summary.keepRule
                font.pixelSize: TextStyle.caption
                color: Brand.muted
            }
            LinkButton {
                text: root.summary.priorityLabel
                font.pixelSize: TextStyle.caption
                onClicked: root.commands.showPreferredFolders()
            }
        }
    }
}
