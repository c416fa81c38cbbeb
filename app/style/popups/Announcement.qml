import QtQuick
import QtQuick.Templates as T

// Tells a screen reader of a change that the screen shows where the keys are not, such as a receipt: whenever its
// text changes to one that is not empty while the item that it is declared in is in sight, or `say` is called, a
// notification with that text comes into sight, which is what a screen reader speaks. That comes once the change
// has settled and the keys have gone where it sends them, which a screen reader speaks first. It takes no room
// and shows nothing.
Item {
    id: root

    property string text
    // Where it is declared; it lies in the overlay, clear of any layout.
    property Item owner

    function say(message: string) {
        text = message;
        later.restart();
    }

    function show() {
        visible = false;
        // Set before it is shown, for a binding might follow the text only after.
        Accessible.name = text;
        visible = text !== "" && (owner?.visible ?? false);
    }

    width: 0
    height: 0
    visible: false
    onTextChanged: later.restart()
    Component.onCompleted: {
        owner = parent;
        parent = T.Overlay.overlay;
    }
    Accessible.role: Accessible.Notification

    Timer {
        id: later
        interval: 0
        onTriggered: root.show()
    }
}
