import QtQuick
import QtQuick.Templates as T
import Korvane.Style

T.Menu {
    id: root
    implicitWidth: 230
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 4
    margins: 4

    PopupName {
        popup: root
        value: root.title.replace("&", "")
    }

    contentItem: ListView {
        implicitHeight: contentHeight
        model: root.contentModel
        currentIndex: root.currentIndex
        interactive: false
    }
    background: RaisedPanel {
    }
}
