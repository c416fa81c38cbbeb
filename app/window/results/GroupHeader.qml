import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Rectangle {
    id: root

    required property GroupDetailPresenter detail

    component Note: Caption {
        font.pixelSize: TextStyle.callout
    }

    implicitHeight: row.implicitHeight + 36

    RowLayout {
        id: row
        x: 22
        y: 18
        width: parent.width - 44
        spacing: 12

        ColumnLayout {
            spacing: 6

            SelectableText {
                text: root.detail.name
                maximumLineCount: 2
                font.family: TextStyle.titleFamily
                font.pixelSize: 22
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            Row {
                spacing: 7

                Note {
                    text: root.detail.locations
                }
                Note {
                    visible: !root.detail.showsPhotos
                    text: "·"
                    Accessible.ignored: true
                }
                Note {
                    text: root.detail.matchNote
                }
            }
        }
        ActionButton {
            visible: root.detail.canAdd
            text: root.detail.addLabel
            symbol: "plus"
            toolTip: root.detail.addToolTip
            onClicked: root.detail.addExtraCopies()
        }
    }
}
