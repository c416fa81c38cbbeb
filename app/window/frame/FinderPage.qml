import QtQuick
import Korvane.Style
import Korvane.Window

// The scan controls above the screen of the current phase. Where the two do not fit they scroll as one page, so
// that the controls can make way for the results.
ScrollArea {
    id: root

    required property FinderPresenter finder
    readonly property int screen: finder.screen
    readonly property bool showsResults: screen === FinderPresenter.Results
    readonly property bool banner: finder.foldersChanged

    // The screen of the phase fills the page below the scan controls, which are a turn of the wheel away above it.
    // Where that left the page, and whether it is still there: then it follows the screen while the controls
    // above change height and while the window is resized.
    property real shownAt: -1
    property bool following
    // The height for which `following` was last decided. A taller page is clamped to content that has not yet
    // grown with it, and that clamp must not count as a move away.
    property real settledHeight

    function showWhatMatters() {
        Scrolling.scrollTo(root, 0, screen === FinderPresenter.Welcome ? 0 : area.y);
        shownAt = contentY;
        following = true;
    }

    // The results have scroll bars of their own, which the page's must not cover.
    contentWidth: width - (showsResults && contentHeight > height ? 10 : 0)
    contentHeight: area.y + area.height
    onScreenChanged: entrance.restart()
    onContentYChanged: if (height === settledHeight)
        following = Math.abs(contentY - shownAt) < 1
    onHeightChanged: {
        settledHeight = height;
        if (following)
            showWhatMatters();
    }
    // A banner that appears above the results comes into sight.
    onBannerChanged: if (banner)
        showWhatMatters()
    Accessible.name: "Scan and results"

    ScanControls {
        id: controls
        width: root.contentWidth
        visible: root.finder.hasFolders
        controls: root.finder.scanControls
        ui: root.finder.ui
    }
    Loader {
        id: area
        y: controls.visible ? controls.height : 0
        width: root.contentWidth
        // Bound to the page's own height as well, so that the page is never too short to stay where it is while
        // the window is resized or the footer changes.
        height: Math.max(root.height - y, implicitHeight, root.showsResults ? root.height : 0)
        onLoaded: {
            root.showWhatMatters();
            // The control that had the keys may have gone with the screen before, as the button that moves goes
            // with the footer. Then they go where the eye goes next.
            const focused = root.Window.activeFocusItem;
            if (!focused || !focused.activeFocusOnTab)
                (item as ReadyScreen)?.firstStop?.forceActiveFocus(Qt.TabFocusReason);
        }
        onYChanged: if (root.following)
            root.showWhatMatters()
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
        enabled: root.showsResults && !root.atYEnd
        acceptedButtons: Qt.NoButton
        cursorShape: undefined
        onWheel: wheel => wheel.accepted = wheel.angleDelta.y < 0 && Scrolling.scrollByWheel(root, wheel)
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

        WelcomeView {
            finder: root.finder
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
            hiddenHeight: Math.max(0, root.contentHeight - root.contentY - root.height)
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
