import QtQuick
import QtQuick.Templates as T

// Tells a screen reader of a change that the screen shows where the keys are not, such as a receipt: whenever its
// text changes, or `say` is called, a notification with that text comes into sight, which is what a screen reader
// speaks. It takes no room and shows nothing.
Item {
    id: root

    property string text

    function say() {
        visible = false;
        // Set before it is shown, for a binding might follow the text only after.
        Accessible.name = text;
        visible = text !== "";
    }

    parent: T.Overlay.overlay
    width: 0
    height: 0
    visible: false
    onTextChanged: say()
    Accessible.role: Accessible.Notification
}
