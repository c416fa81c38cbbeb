import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// What the sheets of the preferred and of the excluded folders have in common.
DoneSheet {
    id: root

    property alias explanation: explanation.text
    property alias warning: warning.text
    property alias emptyText: note.text
    property alias rows: list.model
    property alias delegate: list.delegate
    required property bool empty

    signal addRequested

    implicitWidth: 650
    implicitHeight: 370
    spacing: 12

    PlainText {
        text: root.title
        font.pixelSize: TextStyle.title2
        font.weight: Font.Bold
    }
    PlainText {
        id: explanation
        color: Brand.secondary
        Layout.fillWidth: true
    }
    Caption {
        id: warning
        color: Brand.orange
    }
    ScrollList {
        id: list
        visible: !root.empty
        bordered: true
        // Return there is still Done.
        whenEmpty: done
        Accessible.name: "Folders"
        Layout.fillWidth: true
        Layout.fillHeight: true

        move: Transition {
            id: reordering

            Ease {
                property: "y"
                milliseconds: Motion.reordering
            }
        }
        moveDisplaced: reordering
    }
    EmptyNote {
        id: note
        visible: root.empty
    }
    RowLayout {
        Layout.fillWidth: true

        StandardButton {
            text: "Add Folders…"
            onClicked: root.addRequested()
        }
        Item {
            Layout.fillWidth: true
        }
        DoneButton {
            id: done
            sheet: root
        }
    }
}
