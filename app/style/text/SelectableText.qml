import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// Text that can be selected and copied. It wraps freely, or with a maximumLineCount loses its middle, which a
// copy includes all the same. In a layout, give it Layout.fillWidth.
Item {
    id: root

    property string text
    property alias maximumLineCount: cut.maximumLineCount
    property alias font: edit.font
    property alias color: edit.color
    property alias horizontalAlignment: edit.horizontalAlignment
    property alias toolTip: tip.text
    // What a screen reader calls it, where the text alone would not say what it is.
    property string accessibleName: text

    function copy() {
        if (edit.selectedText === "")
            edit.selectAll();
        cut.copy(edit.selectionStart, edit.selectionEnd);
    }

    implicitWidth: cut.naturalWidth
    implicitHeight: edit.contentHeight
    baselineOffset: edit.baselineOffset

    MiddleCut {
        id: cut
        text: root.text
        font: edit.font
        width: root.width
        maximumLineCount: 0
    }
    TextEdit {
        id: edit
        width: root.width
        text: cut.shown
        textFormat: TextEdit.PlainText
        wrapMode: cut.maximumLineCount === 1 ? TextEdit.NoWrap : TextEdit.Wrap
        font.pixelSize: TextStyle.body
        // Decided by the whole text, by which the cut is measured.
        font.preferShaping: TextStyle.needsShaping(root.text)
        color: Brand.ink
        selectionColor: Brand.selection
        selectedTextColor: color
        readOnly: true
        selectByMouse: true
        persistentSelection: menu.active
        activeFocusOnTab: true
        Accessible.role: Accessible.StaticText
        Accessible.name: root.accessibleName
        Accessible.description: root.toolTip
        Component.onCompleted: WindowShortcuts.leaveToWindow(this)
        // The selection is what shows the focus; a press of the mouse replaces it with its own.
        onActiveFocusChanged: if (activeFocus && !persistentSelection)
            selectAll()
        Keys.onPressed: event => {
            event.accepted = event.matches(StandardKey.Copy);
            if (event.accepted)
                root.copy();
        }

        TapHandler {
            id: rightClick
            acceptedButtons: Qt.RightButton
            onTapped: menu.active = true
        }
    }
    Loader {
        id: menu
        active: false

        sourceComponent: T.Menu {
            id: copyMenu
            parent: root
            implicitWidth: 120
            implicitHeight: implicitContentHeight + 8
            padding: 4
            margins: 8
            Component.onCompleted: popup(rightClick.point.position)
            onClosed: {
                edit.forceActiveFocus();
                menu.active = false;
            }

            PopupName {
                popup: copyMenu
                value: root.text
            }

            MenuRow {
                text: "Copy"
                onTriggered: root.copy()
            }

            contentItem: ListView {
                implicitHeight: contentHeight
                model: copyMenu.contentModel
                interactive: false
            }
            background: RaisedPanel {
            }
        }
    }
    Tip {
        id: tip
    }
}
