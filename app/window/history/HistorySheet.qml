import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// Every move to the Trash, newest first.
DoneSheet {
    id: root

    required property HistoryPresenter history

    title: "Cleanup history"
    implicitWidth: 700
    implicitHeight: 500
    // The keys walk the entries from the start, if there are any.
    onAboutToShow: {
        list.keyRow = 0;
        list.positionViewAtBeginning();
        list.focus = !root.history.empty;
    }

    RowLayout {
        ColumnLayout {
            spacing: 5
            Layout.alignment: Qt.AlignTop

            TitleText {
                text: root.title
                font.pixelSize: 25
            }
            PlainText {
                text: "Your activity stays on this Mac."
                color: Brand.muted
                Layout.fillWidth: true
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignTop

            TitleText {
                text: root.history.movedSize
                font.pixelSize: 26
                Accessible.role: Accessible.StaticText
                Layout.alignment: Qt.AlignRight
            }
            Caption {
                text: root.history.movedCount
                horizontalAlignment: Text.AlignRight
            }
        }
    }
    RowLayout {
        spacing: 12

        Caption {
            text: "Remove history entries whenever you like. This never changes files in Finder Trash."
            wrapMode: Text.NoWrap
        }
        BorderlessButton {
            visible: !root.history.empty
            enabled: root.history.canRemove
            text: "Clear History"
            symbol: "trash"
            onClicked: root.history.askToClear()
        }
    }
    Caption {
        text: "This is the total size moved to Trash, not space reclaimed. Trash and shared storage can affect actual savings."
    }
    Caption {
        text: "Restore returns an item from Trash to its original folder when available. If that folder is outside the current scan, you can choose another destination. Existing files are never overwritten."
    }
    RowLayout {
        visible: status.text !== ""
        spacing: 5

        Symbol {
            name: root.history.restoreSucceeded ? "checkmark.circle.fill" : "arrow.uturn.backward.circle"
            size: status.font.pixelSize
            color: status.color
            Layout.alignment: Qt.AlignTop
        }
        SelectableText {
            id: status
            text: root.history.restoreStatus
            maximumLineCount: 4
            font.pixelSize: TextStyle.caption
            color: root.history.restoreFailed ? Brand.orange : Brand.muted
            Layout.fillWidth: true
        }
    }
    Caption {
        text: root.history.warning
        font.pixelSize: TextStyle.callout
        color: Brand.orange
    }
    ScrollList {
        id: list
        visible: !root.history.empty
        bordered: true
        whenEmpty: done
        model: root.history.rows
        Accessible.name: "History entries"
        Layout.fillWidth: true
        Layout.fillHeight: true

        delegate: HistoryRow {
            history: root.history
        }
    }
    EmptyNote {
        visible: root.history.empty
        text: "Your completed cleanup activity will appear here."
    }
    DoneButton {
        id: done
        sheet: root
    }

    readonly property ConfirmationAlert deletionAlert: ConfirmationAlert {
        parent: root.parent
        visible: root.history.asksToDelete
        title: root.history.deletionTitle
        message: root.history.deletionMessage
        confirmText: root.history.deletionLabel
        onConfirmed: root.history.confirmDeletion()
        onCancelAction: root.history.cancelDeletion()
    }
}
