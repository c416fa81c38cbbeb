import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Korvane.Style
import Korvane.Window

Rectangle {
    id: root

    required property FooterPresenter footer
    required property FinderCommands commands
    required property ViewState ui

    component Line: Caption {
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }

    // The count of a selection that a button changed; a box that is ticked says so itself.
    readonly property string selectionCount: footer.hasSelection ? footer.status : ""

    implicitHeight: row.implicitHeight + 24
    onSelectionCountChanged: if (selectionCount !== "" && !(Window.activeFocusItem instanceof T.CheckBox))
        count.say(selectionCount)

    Announcement {
        id: count
    }
    color: Qt.alpha("white", 0.72)

    RowLayout {
        id: row
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 12

        // Its lines never wrap: one that did would first wrap at its old width whenever it grew, and so move the
        // whole page for one layout.
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: false

            Line {
                text: root.footer.status
                color: Brand.ink
                font.pixelSize: TextStyle.callout
                font.weight: Font.Medium
            }
            Line {
                text: root.footer.guidance
            }
            Line {
                text: root.footer.receipt
                color: Brand.secondary
            }
            Line {
                text: root.footer.restoreHint
                color: Brand.secondary
            }
        }
        LinkButton {
            visible: text !== ""
            text: root.footer.issuesLink
            onClicked: root.commands.showIssues()
        }
        LinkButton {
            visible: text !== ""
            text: root.footer.historyLink
            toolTip: "View cleanup history. This is not space reclaimed."
            onClicked: root.ui.showHistory = true
        }
        Item {
            Layout.fillWidth: true
        }
        BorderlessButton {
            visible: root.footer.hasSelection
            text: "Clear Selection"
            onClicked: root.footer.clearSelection()
        }
        ActionButton {
            text: root.footer.reviewLabel
            prominent: true
            enabled: root.footer.canReview
            onClicked: root.footer.reviewSelection()
        }
    }
}
