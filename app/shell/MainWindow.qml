import QtQuick
import QtQuick.Templates as T
import Korvane.Shell
import Korvane.Style
import Korvane.Window

T.ApplicationWindow {
    id: root

    required property FinderPresenter finder
    required property UpdateCheckState updates

    objectName: "finder"
    title: finder.subtitle === "" ? "Korvane" : `Korvane — ${finder.subtitle}`
    width: 1080
    height: 700
    minimumWidth: 840
    minimumHeight: 560
    visible: true
    color: Brand.background
    // A preview that is still open must not keep the application alive.
    onClosing: Qt.quit()

    FinderView {
        // Whether Alt is down with no other key since, so that letting it go opens the menus.
        property bool altAlone

        anchors.fill: parent
        finder: root.finder
        Keys.onPressed: event => {
            altAlone = event.key === Qt.Key_Alt;
            event.accepted = false;
        }
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Alt && altAlone)
                bar.openFirst();
            altAlone = false;
            event.accepted = false;
        }

        menuBar: MainMenuBar {
            id: bar
            commands: root.finder.commands
            updates: root.updates
            onAboutRequested: about.open()
        }
    }
    AboutSheet {
        id: about
    }
}
