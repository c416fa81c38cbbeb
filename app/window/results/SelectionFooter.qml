import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Rectangle {
    id: root

    required property FooterPresenter footer
    required property FinderCommands commands
    required property ViewState ui

    implicitHeight: row.implicitHeight + 24
    color: Qt.alpha("white", 0.72)

    RowLayout {
        id: row
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 12

        ColumnLayout {
            spacing: 2
            // Not a bound maximum width, which trails a change of the text by one layout and so wraps it for
            // that one, moving the whole page.
            Layout.fillWidth: false

            PlainText {
                text: root.footer.status
                font.pixelSize: TextStyle.callout
                font.weight: Font.Medium
            }
            Caption {
                text: root.footer.guidance
            }
            Caption {
                text: root.footer.receipt
                color: Brand.secondary
            }
            Caption {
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
            restingOpacity: enabled ? 1 : 0.45
            onClicked: root.footer.reviewSelection()
        }
    }
}
