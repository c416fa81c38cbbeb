import QtQuick
import Korvane.Style

// Takes the wheel from the Flickable that it is put in. Qt's own turns each notch into a flick, and the speeds
// of flicks add up, even seconds apart. It lies below the content, so that a view within has the wheel first,
// but above the Flickable, which would otherwise come first.
MouseArea {
    required property Flickable view

    parent: view.contentItem
    x: view.contentX
    y: view.contentY
    z: -1
    width: view.width
    height: view.height
    acceptedButtons: Qt.NoButton
    cursorShape: undefined
    onWheel: wheel => wheel.accepted = Scrolling.scrollByWheel(view, wheel)
}
