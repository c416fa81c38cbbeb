import QtQuick
import QtQuick.Layouts
import Korvane.Style

Checkbox {
    font.pixelSize: 11
    font.weight: Font.Medium
    Layout.fillWidth: true
    Layout.maximumWidth: implicitWidth
}
