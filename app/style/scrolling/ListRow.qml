import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// The delegate of a bordered list: its contentItem at the list's width, with a line between it and the row above.
T.Control {
    id: root

    required property int index

    width: ListView.view.width
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    horizontalPadding: 12
    Accessible.role: Accessible.ListItem

    Divider {
        x: root.leftPadding
        width: root.availableWidth
        visible: root.index > 0
        opacity: 0.7
    }
}
