import QtQuick
import QtQuick.Templates as T

// What a screen reader calls a popup. Qt gives the item that stands for it no name of its own, and that item
// holds the popup's content.
Binding {
    required property T.Popup popup

    target: popup.contentItem?.parent ?? null
    property: "Accessible.name"
}
