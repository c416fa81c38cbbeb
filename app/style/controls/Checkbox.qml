import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// It never ticks itself: it asks through `switched` and shows what `checked` is bound to, so it stays true to a
// model that refuses. Without a text it needs an Accessible.name.
T.CheckBox {
    id: root

    // A second line that explains the text.
    property string detail

    signal switched(bool on)

    implicitWidth: implicitContentWidth + leftPadding
    implicitHeight: Math.max(implicitContentHeight, implicitIndicatorHeight)
    leftPadding: implicitIndicatorWidth + (text === "" ? 0 : 6)
    font.family: TextStyle.family
    font.pixelSize: TextStyle.body
    opacity: enabled ? 1 : 0.45
    focusPolicy: Qt.TabFocus
    nextCheckState: () => checkState
    onClicked: switched(!checked)
    Accessible.name: text
    Accessible.description: detail
    Accessible.onPressAction: if (enabled)
        clicked()
    Accessible.onToggleAction: if (enabled)
        clicked()

    // What is out of sight takes no input, though it may keep the focus. Otherwise `enabled` is the caller's.
    Binding {
        target: root
        property: "enabled"
        value: false
        when: !root.visible
    }

    indicator: Rectangle {
        y: Math.round((title.height / Math.max(1, title.lineCount) - height) / 2)
        implicitWidth: 15
        implicitHeight: 15
        radius: 4
        color: Qt.darker(root.checked ? Brand.violet : "white", root.down ? 1.12 : 1)
        border.color: Qt.alpha(Brand.muted, 0.7)
        border.width: root.checked ? 0 : 1

        Symbol {
            anchors.fill: parent
            visible: root.checked
            name: "checkmark"
            size: 10
            weight: Font.Black
            color: "white"
        }
        FocusRing {
            visible: root.visualFocus
            innerRadius: 4
        }
    }
    contentItem: Item {
        implicitWidth: Math.ceil(Math.max(title.implicitWidth, explanation.implicitWidth))
        implicitHeight: root.detail === "" ? title.height : explanation.y + explanation.height

        PlainText {
            id: title
            width: parent.width
            text: root.text
            font: root.font
            Accessible.ignored: true
        }
        PlainText {
            id: explanation
            y: title.height + 2
            width: parent.width
            text: root.detail
            font.pixelSize: TextStyle.caption
            color: Brand.muted
            Accessible.ignored: true
        }
    }
}
