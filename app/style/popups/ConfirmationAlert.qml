import QtQuick
import QtQuick.Layouts
import Korvane.Style

// Asks before something is removed. Both Cancel and Escape are `cancelAction`; no key stands for `confirmed`.
Sheet {
    id: root

    property alias message: explanation.text
    property alias confirmText: confirm.text

    signal confirmed

    implicitWidth: 380
    spacing: 8
    firstControl: cancel

    PlainText {
        text: root.title
        font.pixelSize: 15
        font.weight: Font.DemiBold
        Layout.fillWidth: true
    }
    PlainText {
        id: explanation
        font.pixelSize: TextStyle.callout
        color: Brand.muted
        Layout.fillWidth: true
    }
    RowLayout {
        spacing: 8
        Layout.topMargin: 10
        Layout.alignment: Qt.AlignRight

        StandardButton {
            id: cancel
            text: "Cancel"
            onClicked: root.cancelAction()
        }
        StandardButton {
            id: confirm
            destructive: true
            onClicked: root.confirmed()
        }
    }
}
