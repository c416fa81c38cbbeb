import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

Item {
    id: root

    required property GroupListPresenter groups
    // How much of its lower end is out of sight.
    property real hiddenHeight
    readonly property Item firstStop: list

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.margins: 16
            Layout.bottomMargin: 10

            TitleText {
                text: "Groups"
                font.pixelSize: 16
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignBaseline
            }
            Caption {
                text: root.groups.count
                Layout.fillWidth: false
                Layout.alignment: Qt.AlignBaseline
            }
        }
        InputField {
            text: root.groups.filter
            placeholderText: "Name or folder path"
            toolTip: "Search by filename or folder path"
            onTextChanged: root.groups.filter = text
            Layout.fillWidth: true
            Layout.margins: 12
        }
        RowLayout {
            spacing: 8
            Layout.leftMargin: 14
            Layout.bottomMargin: 8

            Caption {
                text: "Sort by"
                Layout.fillWidth: false
            }
            Picker {
                model: root.groups.sortTitles
                chosenIndex: root.groups.sortIndex
                onActivated: index => root.groups.sortIndex = index
                Accessible.name: "Sort groups"
            }
        }
        Checkbox {
            visible: root.groups.offersOnlyIdentical
            text: "Only show filenames with identical copies"
            font.pixelSize: TextStyle.caption
            checked: root.groups.onlyIdentical
            onSwitched: on => root.groups.onlyIdentical = on
            Layout.leftMargin: 14
            Layout.bottomMargin: 10
        }
        // One stop for Tab however long it is; the keys choose within it.
        ScrollList {
            id: list
            model: root.groups.rows
            spacing: 6
            topMargin: 4
            // Its last rows can come up out of the part of it that the page hides.
            bottomMargin: 4 + root.hiddenHeight
            choosing: true
            onStepRequested: rows => focusRow(root.groups.chooseNeighbour(rows), Qt.TabFocusReason)
            Accessible.name: "Result groups"
            hiddenHeight: root.hiddenHeight
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The model chooses a group in an order of its own, which the sort may put anywhere in the list. It is
            // shown once the list has its rows and its height.
            Connections {
                target: list.model
                function onModelReset() {
                    showChoice.restart();
                }
            }
            Timer {
                id: showChoice
                interval: 0
                running: true
                onTriggered: list.activeFocus ? list.focusRow(Math.max(0, root.groups.chosenRow()), Qt.TabFocusReason) : list.showRow(Math.max(0, root.groups.chosenRow()))
            }

            delegate: GroupRow {
                id: row
                symbol: root.groups.symbol
                onClicked: {
                    root.groups.choose(row.index);
                    list.focusRow(row.index, Qt.MouseFocusReason);
                }
            }
        }
    }
}
