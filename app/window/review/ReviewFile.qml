import QtQuick
import Korvane.Previews
import Korvane.Style

Row {
    id: root

    property alias label: label.text
    property bool showsPhoto
    property var url
    property alias path: path.text
    property alias sizeAndDate: sizeAndDate.text

    signal previewRequested

    spacing: 10

    Loader {
        id: thumbnail
        active: root.showsPhoto
        visible: active

        sourceComponent: PhotoThumbnail {
            url: root.url
        }
    }
    Column {
        width: root.width - (root.showsPhoto ? thumbnail.width + root.spacing : 0)
        spacing: 5

        Caption {
            id: label
            font.weight: Font.DemiBold
        }
        SelectableText {
            id: path
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            // Whether it moves or stays, which the screen shows by the column.
            accessibleName: `${root.label}: ${text}`
        }
        Caption {
            id: sizeAndDate
            width: parent.width
            color: Brand.secondary
        }
        LinkButton {
            text: "Quick Look"
            onClicked: root.previewRequested()
            Accessible.name: `${text} ${root.path}`
        }
    }
}
