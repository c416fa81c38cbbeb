import QtQuick
import QtQuick.Templates as T
import Korvane.Shell
import Korvane.Style
import Korvane.Window

T.MenuBar {
    id: root

    required property FinderCommands commands
    required property UpdateCheckState updates

    // What had the keys before the menus took them, to which they go back when the menus close.
    property Item keysBefore
    property bool stepping
    property bool aboutWaits

    signal aboutRequested

    function holds(item) {
        for (; item; item = item.parent) {
            for (let index = 0; index < count; ++index) {
                if (item === root || item === menuAt(index).contentItem)
                    return true;
            }
        }
        return false;
    }

    // Qt gives the keys back to the menu bar's title, where Tab cannot reach them, once the menu has closed.
    function menuClosed() {
        if (!stepping)
            closing.restart();
    }

    function giveKeysBack() {
        for (let index = 0; index < count; ++index) {
            if (menuAt(index).visible)
                return;
        }
        const keys = Window.activeFocusItem;
        if (!keys || holds(keys))
            keysBefore?.forceActiveFocus(Qt.TabFocusReason);
        // After that, so that the sheet gives the keys back there as well.
        if (aboutWaits) {
            aboutWaits = false;
            aboutRequested();
        }
    }

    // Opens a menu below its title, with the keys on its first item, as its Alt key, F10 and Alt alone do. The
    // keys open the menus themselves: Qt's menu bar loses track of which is open once they go from one to the
    // next, and then opens none.
    function openMenu(index: int) {
        const menu = menuAt(index);
        if (WindowShortcuts.heldBack() || menu.visible)
            return;
        menu.parent = itemAt(index);
        menu.x = 0;
        menu.y = itemAt(index).height;
        menu.open();
    }

    function openFirst() {
        openMenu(0);
    }

    // Left and Right go to the neighbour, which opens before the first closes: otherwise Qt would give the keys
    // back to the window meanwhile, and a screen reader would hear that on the way.
    function step(menu, by: int) {
        for (let index = 0; index < count; ++index) {
            if (menuAt(index) === menu) {
                stepping = true;
                openMenu((index + by + count) % count);
                menu.close();
                stepping = false;
                return;
            }
        }
    }

    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    Accessible.name: "Main menu"

    Timer {
        id: closing
        interval: 0
        onTriggered: root.giveKeysBack()
    }
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            const keys = root.Window.activeFocusItem;
            // Not the window itself, which has them for a moment as a popup opens or closes.
            if (keys?.activeFocusOnTab && !root.holds(keys))
                root.keysBefore = keys;
        }
    }
    Shortcut {
        sequence: "F10"
        autoRepeat: false
        onActivated: root.openFirst()
    }
    Shortcut {
        sequence: "Alt+K"
        autoRepeat: false
        onActivated: root.openMenu(0)
    }
    Shortcut {
        sequence: "Alt+F"
        autoRepeat: false
        onActivated: root.openMenu(1)
    }

    PopupMenu {
        title: "Korvane"
        onAboutToShow: root.updates.refresh()
        onStepped: by => root.step(this, by)
        onClosed: root.menuClosed()

        MenuCommand {
            text: "About Korvane"
            onTriggered: root.aboutWaits = true
        }
        MenuCommand {
            text: "Check for Updates…"
            enabled: root.updates.canCheckForUpdates
            onTriggered: root.updates.checkForUpdates()
        }
        T.MenuSeparator {
            implicitHeight: 9
            verticalPadding: 4

            contentItem: Divider {
            }
        }
        MenuCommand {
            text: "Quit Korvane"
            keys: "Ctrl+Q"
            overSheets: true
            onTriggered: Qt.quit()
        }
    }
    PopupMenu {
        title: "File"
        onStepped: by => root.step(this, by)
        onClosed: root.menuClosed()

        MenuCommand {
            text: "Choose Folders…"
            keys: "Ctrl+O"
            enabled: root.commands.idle
            onTriggered: root.commands.chooseFolder()
        }
        MenuCommand {
            text: "Open Cleanup Plan…"
            enabled: root.commands.idle
            onTriggered: root.commands.importCleanupPlan()
        }
    }

    contentItem: Row {
        Repeater {
            model: root.contentModel
        }
    }
    delegate: MenuTitle {
    }
}
