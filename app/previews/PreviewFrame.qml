import QtQuick
import QtQuick.Layouts
import Korvane.Previews
import Korvane.Style

// A window for one file: its name and folder, then its content once that has been read, then a footer. Escape
// and Space close it.
Window {
    id: root

    required property PreviewModel model
    property alias symbol: tile.symbol
    property alias actions: actions.data
    property alias footer: footer.data
    // Made afresh for each file that could be read.
    property Component content

    title: "Preview — " + model.name
    color: Brand.background

    Shortcut {
        sequences: ["Escape", "Space"]
        autoRepeat: false
        onActivated: root.close()
    }
    Component {
        id: progress

        Item {
            ColumnLayout {
                anchors.centerIn: parent
                spacing: 12

                Spinner {
                    size: 28
                    Layout.alignment: Qt.AlignHCenter
                }
                PlainText {
                    text: "Preparing a lightweight preview…"
                    color: Brand.muted
                }
            }
        }
    }
    Component {
        id: failure

        Placeholder {
            symbol: "exclamationmark.triangle"
            title: "Preview unavailable"
            detail: root.model.errorMessage
        }
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            implicitHeight: 70
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                spacing: 14

                SymbolTile {
                    id: tile
                    symbolSize: 19
                }
                ColumnLayout {
                    spacing: 4
                    Layout.rightMargin: 10

                    CutText {
                        text: root.model.name
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        Layout.fillWidth: true
                    }
                    CutText {
                        text: root.model.folder
                        font.pixelSize: 11
                        color: Brand.muted
                        Layout.fillWidth: true
                    }
                }
                Row {
                    id: actions
                    spacing: 14
                }
            }
        }
        Divider {
        }
        Loader {
            focus: true
            sourceComponent: root.model.isLoading ? progress : root.model.errorMessage === "" ? root.content : failure
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        Divider {
        }
        Rectangle {
            implicitHeight: 36
            Layout.fillWidth: true

            RowLayout {
                id: footer
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                spacing: 9

                FooterText {
                    visible: text !== ""
                    text: root.model.isLoading ? "Reading a small preview from the file…" : root.model.errorMessage
                }
            }
        }
    }
}
