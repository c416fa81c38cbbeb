import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

DoneSheet {
    id: root

    required property IssuesPresenter issues

    title: "Couldn’t check these items"
    implicitWidth: 600
    implicitHeight: 380

    PlainText {
        text: root.title
        font.pixelSize: TextStyle.title2
        font.weight: Font.Bold
    }
    ScrollList {
        bordered: true
        model: root.issues.rows
        Accessible.name: "Issues"
        Layout.fillWidth: true
        Layout.fillHeight: true

        delegate: ListRow {
            id: row

            required property string path
            required property string reason

            verticalPadding: 8
            Accessible.name: path

            contentItem: Column {
                spacing: 3

                SelectableText {
                    width: parent.width
                    text: row.path
                    horizontalAlignment: Text.AlignLeft
                }
                PlainText {
                    width: parent.width
                    text: row.reason
                    color: Brand.secondary
                }
            }
        }
    }
    DoneButton {
        sheet: root
    }
}
