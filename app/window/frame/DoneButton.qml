import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

StandardButton {
    required property DoneSheet sheet

    text: "Done"
    isDefault: true
    onClicked: sheet.done()
    // What Return does anyway, so the keys start there.
    Component.onCompleted: sheet.firstControl = this
    Layout.alignment: Qt.AlignRight
}
