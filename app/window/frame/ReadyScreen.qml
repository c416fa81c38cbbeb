import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// A finished scan: what the user should know about it, then what it found.
ColumnLayout {
    id: root

    required property FinderPresenter finder
    // The most that can be seen at once.
    required property real pageHeight
    // How much of it is below the end of the page now.
    required property real hiddenHeight
    readonly property bool hasResults: finder.screen === FinderPresenter.Results
    // Where the keys go when they come to it: the first group, or the main button of a screen without any.
    readonly property Item firstStop: hasResults ? (screen.item as ResultsView)?.firstStop ?? null : (screen.item as NoResultsView)?.firstStop ?? null

    spacing: 0

    ColumnLayout {
        id: heading
        spacing: 0
        Layout.fillHeight: false

        Banner {
            visible: root.finder.foldersChanged
            color: Qt.alpha(Brand.violet, 0.07)
            symbol: "arrow.clockwise.circle.fill"
            symbolColor: Brand.violet
            title: "Selected folders changed"
            detail: "Rescan to refresh the results before selecting or moving files."

            ActionButton {
                text: "Rescan"
                prominent: true
                enabled: root.finder.commands.idle
                onClicked: root.finder.commands.rescan()
            }
        }
        Banner {
            visible: root.finder.issues.incomplete
            color: Brand.warningBackground
            symbol: "exclamationmark.triangle.fill"
            symbolColor: Brand.warningInk
            title: "Results are incomplete"
            detail: root.finder.issues.counts

            StandardButton {
                text: "View Details…"
                onClicked: root.finder.commands.showIssues()
            }
        }
        ResultsSummary {
            visible: root.hasResults
            summary: root.finder.summary
            commands: root.finder.commands
            Layout.fillWidth: true
        }
        Divider {
            visible: root.hasResults
        }
    }
    Loader {
        id: screen
        sourceComponent: root.hasResults ? results : noResults
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    Component {
        id: results

        ResultsView {
            // The summary and the results fill the page once the scan controls have scrolled away.
            implicitHeight: Math.max(leastHeight, root.pageHeight - heading.implicitHeight)
            enabled: !root.finder.needsRefresh
            hiddenHeight: root.hiddenHeight
            finder: root.finder
        }
    }
    Component {
        id: noResults

        NoResultsView {
            finder: root.finder
        }
    }
}
