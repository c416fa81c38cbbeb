import QtQuick
import QtQuick.Layouts
import Korvane.Style

// Slides and fades its content in from the top edge, and takes no room while it is hidden.
Item {
    id: root

    default property alias content: column.data
    property bool shown
    property real topPadding
    property real progress: shown ? 1 : 0

    implicitHeight: Math.round(progress * (topPadding + column.implicitHeight))
    visible: progress > 0
    opacity: progress
    clip: progress < 1
    Layout.fillWidth: true

    ColumnLayout {
        id: column
        anchors.bottom: parent.bottom
        width: parent.width
    }

    Behavior on progress  {
        Ease {
            milliseconds: Motion.disclosure
        }
    }
}
