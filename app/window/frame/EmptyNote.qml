import QtQuick
import QtQuick.Layouts
import Korvane.Style

// Stands in the middle of the room that a sheet's list would take, and tells a screen reader so.
PlainText {
    id: root

    color: Brand.secondary
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Layout.fillWidth: true
    Layout.fillHeight: true

    // Whenever it comes, as when the last entry of a list is removed.
    Announcement {
        text: root.visible ? root.text : ""
    }
}
