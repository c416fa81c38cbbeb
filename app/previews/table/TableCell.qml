import QtQuick
import Korvane.Style

Rectangle {
    id: root

    required property int row
    required property int column
    required property string display
    required property bool current
    property font valueFont
    property bool showsFocus
    readonly property bool isHeader: row === 0

    signal entered

    color: isHeader ? Qt.rgba(0.94, 0.94, 0.92, 1) : row % 2 === 0 ? Qt.rgba(0.985, 0.985, 0.98, 1) : "white"
    onCurrentChanged: if (!current)
        selectable.focus = false
    TableView.onPooled: selectable.focus = false
    Accessible.role: isHeader ? Accessible.ColumnHeader : Accessible.Cell
    Accessible.name: display

    HoverHandler {
        id: pointer
    }
    PlainText {
        id: label
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 20
        visible: !selectable.active
        text: root.display
        font.family: root.isHeader ? TextStyle.family : root.valueFont.family
        font.pixelSize: root.valueFont.pixelSize
        font.weight: root.isHeader ? Font.DemiBold : Font.Normal
        color: root.column === 0 && !root.isHeader ? Brand.muted : Brand.ink
        horizontalAlignment: root.column === 0 ? Text.AlignRight : Text.AlignLeft
        maximumLineCount: 3
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    // Selectable text costs too much to have in every cell, so it takes the label's place under the pointer.
    Loader {
        id: selectable
        anchors.fill: label
        active: pointer.hovered || focus
        clip: true
        onActiveFocusChanged: if (activeFocus)
            root.entered()

        sourceComponent: SelectableText {
            text: label.text
            font: label.font
            color: label.color
            horizontalAlignment: label.horizontalAlignment
        }
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: root.height
        color: Qt.alpha(Brand.border, 0.55)
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        color: Qt.alpha(Brand.border, 0.5)
    }
    FocusRing {
        anchors.margins: 0
        visible: root.current && root.showsFocus
    }
}
