import QtQuick
import Korvane.Style
import Korvane.Window

// The scan controls above the screen of the current phase. Where the two do not fit they scroll as one page, so
// that the controls can make way for the results.
ScrollArea {
    id: root

    required property FinderPresenter finder
    readonly property int screen: finder.screen
    readonly property real overflow: contentHeight - height

    contentWidth: width
    contentHeight: area.y + area.height
    onScreenChanged: entrance.restart()
    Accessible.name: "Scan and results"

    ScanControls {
        id: controls
        width: root.width
        visible: root.finder.hasFolders
        controls: root.finder.scanControls
        ui: root.finder.ui
    }
    Loader {
        id: area
        y: controls.visible ? controls.height : 0
        width: root.width
        height: Math.max(root.height - y, implicitHeight)
        sourceComponent: {
            switch (root.screen) {
            case FinderPresenter.Welcome:
                return welcomeScreen;
            case FinderPresenter.Progress:
                return progressScreen;
            case FinderPresenter.Failed:
                return failedScreen;
            default:
                return readyScreen;
            }
        }
    }
    // The lists within would otherwise take the wheel while their ends are still out of sight.
    MouseArea {
        anchors.fill: area
        enabled: root.screen === FinderPresenter.Results && !root.atYEnd
        acceptedButtons: Qt.NoButton
        cursorShape: undefined
        onWheel: wheel => {
            wheel.accepted = wheel.angleDelta.y < 0;
            if (wheel.accepted)
                Scrolling.scrollTo(root, 0, root.contentY - (wheel.pixelDelta.y || wheel.angleDelta.y / 2));
        }
    }
    Ease {
        id: entrance
        target: area
        property: "opacity"
        from: 0
        to: 1
        milliseconds: Motion.phase
    }
    Component {
        id: welcomeScreen

        Message {
            symbol: "folder.badge.plus"
            title: "Find duplicates."

            ActionButton {
                text: "Choose Folders…"
                prominent: true
                onClicked: root.finder.commands.chooseFolder()
            }
        }
    }
    Component {
        id: progressScreen

        ProgressScreen {
            progress: root.finder.progress
        }
    }
    Component {
        id: readyScreen

        ReadyScreen {
            finder: root.finder
            pageHeight: root.height
        }
    }
    Component {
        id: failedScreen

        Message {
            symbol: "folder.badge.questionmark"
            title: "Couldn’t scan this folder"
            detail: root.finder.issues.failureDetail

            ActionButton {
                text: "Choose Folders…"
                prominent: true
                onClicked: root.finder.commands.chooseFolder()
            }
        }
    }
}
