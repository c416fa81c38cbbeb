import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// Shown before anything moves. It has no default action: only the button that moves, when it has the keys,
// answers Return.
Sheet {
    id: root

    required property ReviewPresenter review

    title: review.title
    implicitWidth: 760
    implicitHeight: 480
    // Otherwise the focus would come back to where it last was, which may be the button that moves.
    onAboutToShow: heading.focus = true
    onCancelAction: review.cancel()

    PlainText {
        id: heading
        text: root.title
        font.pixelSize: TextStyle.title2
        font.weight: Font.Bold
    }
    PlainText {
        text: root.review.subtitle
        color: Brand.secondary
        Layout.fillWidth: true
    }
    Rectangle {
        visible: lines.count > 0
        implicitHeight: warnings.implicitHeight
        radius: 10
        color: Qt.rgba(1, 0.95, 0.83, 1)
        Layout.fillWidth: true

        Column {
            id: warnings
            padding: 12
            spacing: 4

            Repeater {
                id: lines
                model: root.review.warnings

                PlainText {
                    required property string modelData

                    width: root.availableWidth - 24
                    text: modelData
                    font.pixelSize: TextStyle.callout
                    font.weight: Font.Medium
                }
            }
        }
    }
    Checkbox {
        visible: text !== ""
        text: root.review.acknowledgement
        checked: root.review.allowUnverified
        onSwitched: on => root.review.allowUnverified = on
    }
    ScrollList {
        bordered: true
        model: root.review.rows
        Accessible.name: "Files to move"
        Layout.fillWidth: true
        Layout.fillHeight: true

        delegate: ReviewRow {
            review: root.review
        }
    }
    RowLayout {
        spacing: 8
        Layout.alignment: Qt.AlignRight

        StandardButton {
            text: "Cancel"
            onClicked: root.review.cancel()
        }
        StandardButton {
            text: root.review.confirmLabel
            destructive: true
            enabled: root.review.canConfirm
            onClicked: root.review.confirm()
        }
    }
}
