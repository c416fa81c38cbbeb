import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// The card that asks the language model which copy to keep, and shows its answer.
Rectangle {
    id: root

    required property SuggestionPresenter suggestion
    readonly property bool suggests: suggestion.suggestedPath !== ""

    visible: suggestion.hasCopies
    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: Qt.alpha(Brand.violet, 0.055)
    border.color: Qt.alpha(Brand.violet, 0.12)

    Announcement {
        text: root.suggestion.answer
    }

    Column {
        id: content
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8

        RowLayout {
            width: parent.width
            height: ask.implicitHeight
            spacing: 8

            SymbolLabel {
                symbol: "sparkles"
                text: "On-device copy suggestion"
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
                Layout.fillWidth: true
            }
            PlainText {
                visible: root.suggestion.priorityApplies
                text: "Folder priority applies"
                font.pixelSize: TextStyle.caption
                font.weight: Font.Medium
                color: Brand.muted
            }
            BorderlessButton {
                id: ask
                visible: root.suggestion.offersAsking
                enabled: root.suggestion.canAsk
                symbol: "sparkles"
                text: "Ask the model"
                contentItem.visible: !root.suggestion.loading
                onClicked: root.suggestion.requestLocalSuggestion()

                Spinner {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.suggestion.loading
                }
            }
        }
        Column {
            width: parent.width
            spacing: 5

            Caption {
                visible: root.suggests
                text: "Suggested copy to keep"
                font.weight: Font.DemiBold
            }
            SelectableText {
                width: parent.width
                visible: root.suggests
                text: root.suggestion.suggestedPath
                toolTip: text
                maximumLineCount: 2
                font.pixelSize: 12
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignLeft
            }
            Caption {
                width: parent.width
                text: root.suggestion.note
                horizontalAlignment: Text.AlignLeft
            }
            LinkButton {
                visible: root.suggests
                text: root.suggestion.applyLabel
                toolTip: "Changes the selection in this verified copy group only. Nothing moves until you review and confirm."
                onClicked: root.suggestion.apply()
            }
        }
    }
}
