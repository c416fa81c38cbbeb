import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// The tooltip of the item it is declared in. Qt's own attached ToolTip would read the text as markup.
HoverHandler {
    id: root

    property string text
    // Lists hold many tips and show few, so the popup exists only under the pointer.
    readonly property Loader popup: Loader {
        active: root.hovered && root.text !== ""

        sourceComponent: T.ToolTip {
            id: tip

            parent: root.parent
            implicitWidth: Math.min(Math.ceil(implicitContentWidth), 420) + leftPadding + rightPadding
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            horizontalPadding: 8
            verticalPadding: 5
            margins: 8
            delay: 600
            closePolicy: T.Popup.CloseOnPressOutside
            Component.onCompleted: visible = true
            onAboutToShow: {
                x = Math.round(root.point.position.x);
                y = root.parent.height + 6;
            }

            PopupName {
                popup: tip
                value: root.text
            }

            contentItem: PlainText {
                text: root.text
                font.pixelSize: 11
                Accessible.ignored: true
            }
            background: RaisedPanel {
                radius: 6
            }
        }
    }

    enabled: text !== ""
}
