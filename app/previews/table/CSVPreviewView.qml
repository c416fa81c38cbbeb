import QtQuick
import QtQuick.Layouts
import Korvane.Previews
import Korvane.Style

PreviewFrame {
    id: root

    readonly property CSVPreviewModel table: model as CSVPreviewModel

    width: 980
    height: 640
    minimumWidth: 680
    minimumHeight: 440
    symbol: "tablecells"
    content: table.hasRows ? grid : empty

    actions: [
        StandardButton {
            text: "Open in App"
            symbol: "arrow.up.right.square"
            toolTip: "Open the full file in its default app"
            onClicked: root.table.open()
        },
        StandardButton {
            symbol: "folder"
            toolTip: "Reveal this file in Finder"
            onClicked: root.table.reveal()
            Accessible.name: "Reveal in Finder"
        }
    ]
    footer: [
        Repeater {
            model: root.table.summary

            Row {
                id: fact

                required property int index
                required property string modelData

                spacing: 9

                FooterText {
                    visible: fact.index > 0
                    text: "·"
                    color: Brand.border
                    Accessible.ignored: true
                }
                FooterText {
                    symbol: fact.index === 0 ? "list.number" : ""
                    text: fact.modelData
                }
            }
        },
        Item {
            Layout.fillWidth: true
        },
        FooterText {
            visible: root.table.isLimited
            symbol: "info.circle"
            text: "Preview limited"
            color: Brand.violet
            toolTip: "For speed, Korvane previews up to 1 MiB, 160 rows, and 24 columns. Open the file in its default app to view the full contents."
        },
        FooterText {
            visible: root.table.hadUnclosedQuote
            symbol: "exclamationmark.triangle.fill"
            color: Brand.orange
            toolTip: "The preview reached the end of the available text while inside a quoted field. The original file is unchanged."
        }
    ]

    Component {
        id: grid

        TableGrid {
            table: root.table
        }
    }
    Component {
        id: empty

        Placeholder {
            symbol: "tablecells"
            title: "This file is empty"
            detail: "There are no rows to show in this preview."
        }
    }
}
