import QtQuick
import QtQuick.Layouts
import Korvane.Style

Rectangle {
    implicitHeight: 1
    color: Brand.border
    Layout.fillWidth: true
}
