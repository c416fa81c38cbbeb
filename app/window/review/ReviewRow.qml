import QtQuick
import Korvane.Style
import Korvane.Window

// A file that would move, beside the copy that stays.
ListRow {
    id: root

    required property ReviewPresenter review
    required property var url
    required property string path
    required property string sizeAndDate
    required property bool hasKeeper
    required property var keeperUrl
    required property string keeperPath
    required property string keeperSizeAndDate
    required property string spoken
    readonly property real columnWidth: Math.floor((availableWidth - 20) / 2)

    verticalPadding: 10
    Accessible.name: spoken

    contentItem: Row {
        spacing: 20

        ReviewFile {
            width: root.columnWidth
            label: root.review.fileLabel
            showsPhoto: root.review.similarPhotos
            url: root.url
            path: root.path
            sizeAndDate: root.sizeAndDate
            onPreviewRequested: root.review.previewFile(root.index)
        }
        ReviewFile {
            width: root.columnWidth
            visible: root.hasKeeper
            label: "Keep and compare"
            showsPhoto: root.review.similarPhotos && root.hasKeeper
            url: root.keeperUrl
            path: root.keeperPath
            sizeAndDate: root.keeperSizeAndDate
            onPreviewRequested: root.review.previewKeeper(root.index)
        }
        PlainText {
            width: root.columnWidth
            visible: !root.hasKeeper
            text: root.review.noKeeperNote
            color: Brand.warningInk
        }
    }
}
