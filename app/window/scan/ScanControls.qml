import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// The mode and the settings of the next scan: at the top of the window, and as a card on the welcome screen.
Rectangle {
    id: root

    required property ScanControlsPresenter controls
    required property ViewState ui

    implicitHeight: column.implicitHeight + 24
    color: controls.hasFolders ? Qt.alpha(Brand.background, 0.75) : Qt.alpha("white", 0.92)

    Announcement {
        id: told
    }
    // Here, for the notice itself may not yet be in sight as it starts to come.
    Announcement {
        text: root.controls.needsRefresh ? root.controls.refreshNotice : ""
    }
    ColumnLayout {
        id: column
        x: 13
        y: 12
        width: parent.width - 26
        spacing: 0

        PlainText {
            text: "Choose how to find copies"
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
        ScanModes {
            controls: root.controls
            Layout.topMargin: 8
            Layout.maximumWidth: 620
        }
        Divider {
            Layout.topMargin: 12
            Layout.bottomMargin: 12
        }
        ButtonBase {
            // A screen reader hears it as expanded or collapsed, and is told so as it changes: Qt 6.4 passes no
            // change of that state on to it.
            property bool expanded: root.ui.showScanOptions

            onExpandedChanged: told.say(`${text} ${expanded ? "expanded" : "collapsed"}`)

            text: "Advanced scan settings"
            symbol: "slider.horizontal.3"
            leftPadding: 16
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Brand.muted
            onClicked: root.ui.showScanOptions = !expanded

            Symbol {
                height: parent.height
                name: "chevron.right"
                size: 9
                weight: Font.Bold
                color: Brand.muted
                rotation: 90 * advanced.progress
            }
        }
        Reveal {
            id: advanced
            shown: root.ui.showScanOptions
            topPadding: 9

            AdvancedScanSettings {
                controls: root.controls
                ui: root.ui
                Layout.leftMargin: 1
            }
        }
        Reveal {
            shown: root.controls.needsRefresh
            topPadding: 11

            Rectangle {
                implicitHeight: notice.implicitHeight + 14
                radius: 8
                color: Qt.alpha(Brand.violet, 0.055)
                Layout.fillWidth: true

                SymbolLabel {
                    id: notice
                    x: 9
                    y: 7
                    width: parent.width - 18
                    symbol: "arrow.clockwise.circle.fill"
                    text: root.controls.refreshNotice
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Brand.violet
                }
            }
        }
    }
}
