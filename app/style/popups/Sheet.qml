import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvane.Style

// A modal column over the window, shown while `visible` holds. It never closes itself, and only reports Return
// and Escape. In a small window it shrinks, at the cost of the child that has Layout.fillHeight. The keys go into
// it as it opens, so that a screen reader says where they are, and back to what had them when it closes.
T.Popup {
    id: root

    default property alias content: column.data
    // What a screen reader calls it.
    property string title
    property color color: Brand.background
    // The control that has the keys as it opens, unless its own onAboutToShow gives them to another. Without
    // one, or where that is not in sight, the first control that Tab reaches in it.
    property Item firstControl
    property Item previousFocus
    property int previousFocusReason

    signal defaultAction
    signal cancelAction

    // Whether the item lies in the sheet.
    function holds(item) {
        for (; item; item = item.parent) {
            if (item === contentItem)
                return true;
        }
        return false;
    }

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: parent ? Math.min(implicitWidth, parent.width - 24) : 0
    height: parent ? Math.min(implicitHeight, parent.height - 24) : 0
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    padding: 22
    spacing: 14
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    onAboutToShow: {
        previousFocus = parent.Window.activeFocusItem;
        previousFocusReason = previousFocus?.focusReason ?? Qt.OtherFocusReason;
        // Otherwise they would come back to where they last were in it, and Return would press that again.
        if (firstControl)
            firstControl.focus = true;
    }
    onOpened: {
        const holder = contentItem.Window.activeFocusItem;
        if (!holder || !holder.visible || holder === contentItem || !holds(holder))
            (firstControl?.visible ? firstControl : contentItem.nextItemInFocusChain(true))?.forceActiveFocus(Qt.TabFocusReason);
    }
    // As it starts to close, for then Qt has taken the keys out of it, and would give them to the window itself
    // as it has closed, which a screen reader would hear.
    onAboutToHide: previousFocus?.forceActiveFocus(Qt.TabFocusReason)
    onClosed: {
        if (!previousFocus?.activeFocus)
            previousFocus?.forceActiveFocus(Qt.TabFocusReason);
        // Closing has already handed the focus back, as a popup's, which would leave a control reached by the
        // keys without its ring.
        if (previousFocus instanceof T.Control)
            previousFocus.focusReason = previousFocusReason;
    }

    PopupName {
        popup: root
        value: root.title
    }

    contentItem: FocusScope {
        focus: true
        Keys.onReturnPressed: root.defaultAction()
        Keys.onEnterPressed: root.defaultAction()
        Keys.onEscapePressed: root.cancelAction()

        ColumnLayout {
            id: column
            anchors.fill: parent
            spacing: root.spacing
        }
    }
    background: RaisedPanel {
        color: root.color
        radius: 14
        shadowColor: Qt.alpha(Brand.ink, 0.24)
        shadowBlur: 20
        shadowOffset: 10
    }
    enter: Transition {
        Ease {
            property: "opacity"
            from: 0
            to: 1
        }
    }
    T.Overlay.modal: Rectangle {
        color: Qt.alpha(Brand.ink, 0.28)
    }
}
