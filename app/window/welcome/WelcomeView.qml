import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// The first screen: what the application is for, and the way to the first scan.
Item {
    id: root

    required property FinderPresenter finder

    // The margins give way a little before the page has to scroll.
    implicitHeight: row.height + 24

    WelcomeBackdrop {
        anchors.fill: parent
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 34

        DuplicateFlowIllustration {
            anchors.verticalCenter: parent.verticalCenter
            width: 284
            height: 310
        }
        ColumnLayout {
            width: 460
            spacing: 0

            Row {
                spacing: 8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: Brand.lime
                }
                PlainText {
                    text: "Duplicate file finder"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Brand.violet
                }
            }
            TitleText {
                text: "Find duplicates.\nChoose what stays."
                font.pixelSize: 35
                Layout.fillWidth: true
                Layout.topMargin: 13
            }
            Paragraph {
                text: "Choose one or more folders. Korvane checks their subfolders and lets you review every match before moving selected files to Trash."
                font.pixelSize: 14
                lineSpacing: 4
                Layout.fillWidth: true
                Layout.topMargin: 11
            }
            ActionButton {
                text: "Choose folders"
                symbol: "folder.badge.plus"
                prominent: true
                font.pixelSize: 14
                onClicked: root.finder.commands.chooseFolder()
                Layout.minimumWidth: 174 + leftPadding + rightPadding
                Layout.topMargin: 18
            }
            SymbolLabel {
                symbol: "lock.shield"
                text: "Your files stay on this Mac"
                font.pixelSize: TextStyle.caption
                font.weight: Font.Medium
                color: Brand.muted
                Layout.topMargin: 10
            }
            ScanControls {
                controls: root.finder.scanControls
                ui: root.finder.ui
                radius: 15
                border.color: Qt.alpha(Brand.border, 0.75)
                Layout.fillWidth: true
                Layout.topMargin: 19
            }
            LinkButton {
                symbol: "book.closed"
                text: "New here? Read the 5-step guide"
                font.pixelSize: TextStyle.caption
                font.weight: Font.Medium
                onClicked: root.finder.commands.showGuide()
                Layout.topMargin: 10
            }
            Caption {
                text: root.finder.welcome.receipt
                Layout.topMargin: 9
            }
            LinkButton {
                visible: text !== ""
                text: root.finder.welcome.historyLink
                font.pixelSize: TextStyle.caption
                font.weight: Font.Medium
                onClicked: root.finder.ui.showHistory = true
                Layout.topMargin: 6
            }
        }
    }
}
