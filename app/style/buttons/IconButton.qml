import QtQuick
import Korvane.Style

// A borderless symbol. Having no text, it must say in words what it does, and to what.
BorderlessButton {
    required property string accessibleName

    padding: 0
    implicitWidth: 24
    implicitHeight: 24
    color: Brand.muted
    Accessible.name: accessibleName
}
