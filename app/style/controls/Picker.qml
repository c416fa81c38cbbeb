import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// A pop-up choice among the texts of `model`. It asks through `activated(index)` and shows `chosenIndex`, also
// after the model has changed. It needs an Accessible.name.
T.ComboBox {
    id: root

    property int chosenIndex
    // What had the keys before a click opened it: it has them while it is open, and then gives them back.
    property Item keysBefore
    property int keysBeforeReason

    function showChosen() {
        currentIndex = Qt.binding(() => root.chosenIndex);
    }

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 26
    leftPadding: 10
    rightPadding: 28
    font.family: TextStyle.family
    font.pixelSize: TextStyle.callout
    opacity: enabled ? 1 : 0.45
    focusPolicy: Qt.TabFocus
    currentIndex: chosenIndex
    onModelChanged: showChosen()
    onActivated: showChosen()
    Accessible.description: displayText

    contentItem: PlainText {
        text: root.displayText
        font: root.font
        wrapMode: Text.NoWrap
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    indicator: Symbol {
        x: root.width - width - 7
        height: root.height
        name: "chevron.up.chevron.down"
        weight: Font.Bold
        color: Brand.violet
    }
    background: Rectangle {
        radius: 6
        color: Qt.darker("white", root.down ? 1.06 : 1)
        border.color: Qt.darker(Brand.border, 1.06)

        FocusRing {
            visible: root.visualFocus
            innerRadius: 6
        }
    }
    delegate: MenuRow {
        required property int index
        required property string modelData

        width: ListView.view.width
        text: modelData
        checked: index === root.chosenIndex
        highlighted: index === root.highlightedIndex
    }
    popup: T.Popup {
        id: choices

        y: root.height + 4
        width: Math.max(root.width, 180)
        height: implicitContentHeight + 2 * padding
        padding: 4
        margins: 8
        onAboutToShow: {
            if (root.activeFocus)
                return;
            root.keysBefore = root.Window.activeFocusItem;
            root.keysBeforeReason = root.keysBefore?.focusReason ?? Qt.OtherFocusReason;
            root.forceActiveFocus(Qt.MouseFocusReason);
        }
        onClosed: {
            if (!root.keysBefore)
                return;
            root.keysBefore.forceActiveFocus(Qt.OtherFocusReason);
            if (root.keysBefore instanceof T.Control)
                root.keysBefore.focusReason = root.keysBeforeReason;
            root.keysBefore = null;
        }

        PopupName {
            popup: choices
            value: root.Accessible.name
        }

        contentItem: ListView {
            implicitHeight: contentHeight
            model: root.delegateModel
            interactive: false
        }
        background: RaisedPanel {
        }
    }
}
