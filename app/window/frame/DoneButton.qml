import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

StandardButton {
    required property DoneSheet sheet

    text: "Done"
    isDefault: true
    onClicked: sheet.done()
    Layout.alignment: Qt.AlignRight
}
