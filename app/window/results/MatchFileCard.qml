import QtQuick
import QtQuick.Layouts
import Korvane.Previews
import Korvane.Style
import Korvane.Window

// One file of the chosen group.
ListRow {
    id: root

    required property GroupDetailPresenter detail
    required property var url
    required property string path
    required property string name
    required property string folder
    required property string sizeAndDate
    required property string status
    required property bool keeper
    required property bool selected

    implicitHeight: row.implicitHeight + 30
    divided: false
    ring.anchors.leftMargin: 11
    ring.anchors.rightMargin: 11
    ring.anchors.topMargin: -3
    ring.anchors.bottomMargin: -3
    ring.radius: 16
    Accessible.name: path
    Accessible.description: status

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        radius: 13
        border.color: root.selected ? Qt.alpha(Brand.violet, 0.45) : Qt.alpha(Brand.border, 0.75)
        border.width: root.selected ? 1.5 : 1
        border.pixelAligned: false

        Behavior on border.color  {
            Ease {
            }
        }
        Behavior on border.width  {
            Ease {
            }
        }
    }
    RowLayout {
        id: row
        x: card.x + 15
        y: 15
        width: card.width - 30
        spacing: 12

        Loader {
            active: root.detail.showsPhotos
            visible: active
            Layout.alignment: Qt.AlignTop

            sourceComponent: PhotoThumbnail {
                url: root.url
            }
        }
        Checkbox {
            checked: root.selected
            onSwitched: on => root.detail.setSelected(root.index, on)
            Accessible.name: "Select " + root.path
            Layout.topMargin: 1
            Layout.alignment: Qt.AlignTop
        }
        Column {
            spacing: 7
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.alignment: Qt.AlignTop

            SelectableText {
                id: name
                width: parent.width - (mark.visible ? mark.width + 12 : 0)
                text: root.name
                maximumLineCount: 1
                font.pixelSize: 14
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft

                StatusPill {
                    id: mark
                    x: name.width + 12
                    anchors.verticalCenter: parent.verticalCenter
                    keeper: root.keeper
                    selected: root.selected
                }
            }
            SelectableText {
                width: parent.width
                text: root.folder
                toolTip: root.path
                maximumLineCount: 2
                font.pixelSize: 12
                color: Brand.muted
                horizontalAlignment: Text.AlignLeft
            }
            Caption {
                width: parent.width
                text: root.sizeAndDate
            }
            Caption {
                width: parent.width
                text: root.status
            }
        }
        ColumnLayout {
            spacing: 7
            Layout.alignment: Qt.AlignTop

            BorderlessButton {
                text: "Preview"
                toolTip: "Preview this file"
                font.pixelSize: TextStyle.caption
                onClicked: root.detail.preview(root.index)
                Layout.alignment: Qt.AlignRight
            }
            BorderlessButton {
                text: "Reveal"
                toolTip: "Show this file in Finder"
                font.pixelSize: TextStyle.caption
                onClicked: root.detail.reveal(root.index)
                Layout.alignment: Qt.AlignRight
            }
        }
    }
}
