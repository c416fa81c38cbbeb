import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// A scan that found nothing, and whether that answer can be relied on.
Item {
    id: root

    required property FinderPresenter finder
    readonly property NoResultsPresenter outcome: finder.noResults
    readonly property Item firstStop: choose

    implicitHeight: column.height + 28

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 14

        SymbolTile {
            side: 62
            radius: 18
            color: "white"
            symbol: root.finder.issues.incomplete ? "exclamationmark.magnifyingglass" : "doc.text.magnifyingglass"
            symbolColor: root.finder.issues.incomplete ? Brand.muted : Brand.violet
            symbolSize: 34
            symbolWeight: Font.Light
            Layout.alignment: Qt.AlignHCenter
        }
        TitleText {
            text: root.outcome.title
            font.pixelSize: 25
            Layout.alignment: Qt.AlignHCenter
        }
        PlainText {
            text: root.outcome.message
            font.pixelSize: 14
            color: Brand.muted
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: 480
            Layout.alignment: Qt.AlignHCenter
        }
        Pill {
            visible: text !== ""
            text: root.finder.summary.duration
            font.weight: Font.Medium
            tint: Brand.muted
            color: "white"
            horizontalPadding: 11
            verticalPadding: 6
            Layout.alignment: Qt.AlignHCenter
        }
        Row {
            spacing: 10
            enabled: root.finder.commands.idle
            Layout.alignment: Qt.AlignHCenter

            ActionButton {
                id: choose
                text: "Choose Folders…"
                prominent: true
                onClicked: root.finder.commands.chooseFolder()
            }
            ActionButton {
                visible: root.finder.hasFolders
                text: "Rescan"
                onClicked: root.finder.commands.rescan()
            }
        }
        LinkButton {
            visible: text !== ""
            text: root.outcome.issuesLink
            onClicked: root.finder.commands.showIssues()
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
