import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

DoneSheet {
    id: root

    title: "Your first careful scan"
    implicitWidth: 720
    implicitHeight: 620
    padding: 24
    spacing: 0
    // The keys scroll the steps from the start.
    onAboutToShow: {
        page.contentY = 0;
        page.focus = true;
    }

    TitleText {
        text: root.title
        font.pixelSize: 25
        Layout.bottomMargin: 5
    }
    PlainText {
        text: "A quick guide to finding matches and choosing what stays."
        font.pixelSize: 14
        color: Brand.muted
        Layout.bottomMargin: 15
    }
    Notice {
        symbol: "hand.raised.fill"
        symbolColor: Brand.violet
        text: "Scanning and selecting files never moves them. Every selected path is shown for review before you confirm a move to Trash."
        radius: 12
        color: Qt.alpha(Brand.violet, 0.07)
        Layout.bottomMargin: 8
    }
    ScrollArea {
        id: page
        contentHeight: steps.implicitHeight
        Accessible.name: "Steps"
        Layout.topMargin: 2
        Layout.fillWidth: true
        Layout.fillHeight: true

        Column {
            id: steps
            // Clear of the scroll bar.
            width: page.width - 14

            Repeater {
                model: [{
                        "title": "Choose a scan mode",
                        "detail": "Same filename is the quick, lighter default and does not confirm that file data matches. Exact contents checks file data and can take longer. Similar photos uses on-device visual analysis to suggest images for review; similar appearance does not prove the photos are duplicates, so it never chooses files for you."
                    }, {
                        "title": "Choose folders",
                        "detail": "Add one or more folders. Korvane scans each folder and its subfolders together, so it can compare copies across them. Hidden/system items and app/library packages are skipped by default. Open Scan options to change that, exclude folders, or opt into a change reminder while Korvane is open. The reminder never moves files automatically."
                    }, {
                        "title": "Inspect the results",
                        "detail": "Choose a group to see its file locations. Preview a file or reveal it in Finder if you need to check it. If Korvane could not read some items, review the issues because results may be incomplete."
                    }, {
                        "title": "Choose which copies to keep",
                        "detail": "Select individual files, or compare contents first and select the extra copies in bulk. Korvane keeps your highest-priority preferred-folder copy when one is present; otherwise it keeps the first path. On supported Macs, an optional on-device suggestion can help choose among verified identical copies. It uses name and location metadata only, and never changes selection unless you apply it."
                    }, {
                        "title": "Review, then move to Trash",
                        "detail": "Review Selection lists each selected path and the verified copy that will stay, where one exists. For similar photos, compare the images yourself and confirm the extra warning. Restore moved files from Cleanup history while they remain in Trash; emptying Trash permanently deletes them."
                    }]

                TutorialStepRow {
                    required property int index
                    required property var modelData

                    width: steps.width
                    number: index + 1
                    title: modelData.title
                    detail: modelData.detail
                }
            }
        }
    }
    RowLayout {
        Layout.topMargin: 13

        Caption {
            text: "Open this guide anytime with the ? button."
        }
        DoneButton {
            sheet: root
        }
    }
}
