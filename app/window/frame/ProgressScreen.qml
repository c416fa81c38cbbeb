import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Item {
    id: root

    required property ProgressPresenter progress

    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: parent.width - 80
        spacing: 12

        Spinner {
            Layout.alignment: Qt.AlignHCenter
        }
        PlainText {
            text: root.progress.title
            Layout.alignment: Qt.AlignHCenter
        }
        PlainText {
            visible: root.progress.cancellable
            text: root.progress.message
            font.pixelSize: TextStyle.callout
            color: Brand.secondary
            Layout.alignment: Qt.AlignHCenter
        }
        StandardButton {
            visible: root.progress.cancellable
            text: "Cancel"
            onClicked: root.progress.cancel()
            Layout.alignment: Qt.AlignHCenter
        }
        CutText {
            visible: text !== ""
            text: root.progress.folders
            toolTip: root.progress.foldersToolTip
            font.pixelSize: TextStyle.caption
            color: Brand.secondary
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
