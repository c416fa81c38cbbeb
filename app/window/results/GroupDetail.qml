import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

ColumnLayout {
    id: root

    required property GroupDetailPresenter detail
    required property SuggestionPresenter suggestion
    // How much of its lower end is out of sight.
    property real hiddenHeight

    spacing: 0

    GroupHeader {
        detail: root.detail
        Layout.fillWidth: true
    }
    Divider {
    }
    // The suggestion scrolls away with the cards, so that a low window still shows a whole card or two.
    ScrollList {
        id: files
        implicitHeight: 130
        model: root.detail.rows
        spacing: 10
        topMargin: 14
        bottomMargin: 14 + root.hiddenHeight
        Accessible.name: "Files of the group"
        hiddenHeight: root.hiddenHeight
        Layout.fillWidth: true
        Layout.fillHeight: true

        // Where the suggestion leaves no room for a whole card, a group starts at the card, until the list is
        // scrolled or the keyboard comes into it.
        property bool untouched: true

        function startAtCard() {
            const card = itemAtIndex(0);
            if (untouched && card && headerItem && topMargin + headerItem.height + card.height > height)
                contentY = card.y - spacing;
        }

        onHeightChanged: startAtCard()
        onContentHeightChanged: startAtCard()
        onMovementStarted: untouched = false

        Connections {
            target: files.model
            function onModelReset() {
                files.untouched = true;
                files.startAtCard();
            }
        }
        Connections {
            target: files
            function onFocusedItemChanged() {
                for (let item = files.focusedItem; item; item = item.parent) {
                    if (item === files)
                        files.untouched = false;
                }
            }
        }

        header: Item {
            width: ListView.view.width
            height: panel.visible ? panel.implicitHeight + 10 : 0

            LocalSuggestionPanel {
                id: panel
                x: 14
                width: parent.width - 28
                suggestion: root.suggestion
            }
        }

        delegate: MatchFileCard {
            detail: root.detail
        }
    }
}
