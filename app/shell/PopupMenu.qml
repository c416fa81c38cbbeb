import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// A menu of the menu bar. Left and Right ask for its neighbours.
T.Menu {
    id: root

    signal stepped(int by)

    implicitWidth: 230
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 4
    margins: 4
    // A screen reader hears a menu only from the item that has the keys.
    onOpened: currentIndex = 0

    PopupName {
        popup: root
        value: root.title.replace("&", "")
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        currentIndex: root.currentIndex
        interactive: false
        Keys.onLeftPressed: root.stepped(-1)
        Keys.onRightPressed: root.stepped(1)
    }
    background: RaisedPanel {
    }
}
