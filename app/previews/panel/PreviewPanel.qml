import QtQuick
import QtQuick.Layouts
import Korvane.Previews
import Korvane.Style

PreviewFrame {
    id: root

    readonly property PanelModel file: model as PanelModel

    width: 780
    height: 620
    minimumWidth: 420
    minimumHeight: 320
    symbol: file.hasPicture ? "photo" : file.text !== "" ? "doc.text" : "doc"
    content: file.hasPicture ? picture : file.text !== "" ? text : description

    footer: [
        FooterText {
            text: root.content === description && root.file.kindAndSize !== "" ? "No preview available" : root.file.kindAndSize
            Layout.fillWidth: true
        },
        FooterText {
            visible: root.file.isTextCut
            symbol: "info.circle"
            text: "Preview limited"
            color: Brand.violet
            toolTip: "For speed, Korvane previews only the beginning of a text file."
        }
    ]

    Component {
        id: picture

        Item {
            Picture {
                anchors.fill: parent
                anchors.margins: 18
                image: root.file.picture
                radius: 4
                outline: Qt.alpha(Brand.ink, 0.12)
                Accessible.role: Accessible.Graphic
                Accessible.name: "Picture of " + root.file.name
            }
        }
    }
    Component {
        id: text

        Rectangle {
            focus: true
            Keys.forwardTo: [area]

            ScrollArea {
                id: area
                anchors.fill: parent
                contentHeight: page.height + 2 * page.y
                Accessible.name: "Text of " + root.file.name

                SelectableText {
                    id: page
                    x: 20
                    y: 16
                    width: root.width - 2 * x
                    text: root.file.text
                    font.family: TextStyle.monospacedFamily
                    font.pixelSize: TextStyle.callout
                }
            }
        }
    }
    Component {
        id: description

        Placeholder {
            symbol: "doc"
            title: root.file.name
            detail: root.file.kindAndSize
        }
    }
}
