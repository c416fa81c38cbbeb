import QtQuick
import QtQuick.Layouts
import Korvane.Style

// Stands in the middle of the room that a sheet's list would take.
PlainText {
    color: Brand.secondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Layout.fillWidth: true
    Layout.fillHeight: true
}
