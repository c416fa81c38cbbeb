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
        anchors.fill: parent
        finder: root.finder

        menuBar: MainMenuBar {
            commands: root.finder.commands
            updates: root.updates
            onAboutRequested: about.open()
        }
    }
    AboutSheet {
        id: about
    }
}
