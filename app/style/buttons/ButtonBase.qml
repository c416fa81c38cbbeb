import QtQuick
import QtQuick.Templates as T
import Korvane.Style

// What every button has: Tab, Space and Return, a focus ring, a tooltip and a voice. Its label is the symbol and
// the text; a card or a row replaces contentItem and background.
T.Button {
    id: root

    property string symbol
    property color color: Brand.ink
    property real radius: 6
    property alias toolTip: tip.text
    // For a button that removes or moves: it takes no input for a moment after it comes into sight, so that the
    // press that brought it there, repeated or held, cannot work it wherever it lies.
    property bool waitsWhenShown
    readonly property bool waiting: waitsWhenShown && wait.running
    // The opacity of the look itself, such as a press; a button that takes no input is dimmed on top of it.
    property real lookOpacity: 1

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    baselineOffset: contentItem.y + contentItem.baselineOffset
    font.family: TextStyle.family
    font.pixelSize: TextStyle.body
    hoverEnabled: true
    opacity: lookOpacity * (enabled ? 1 : 0.45)
    // A click leaves the focus where it is, so that Return still means a sheet's default action.
    focusPolicy: Qt.TabFocus
    // What a screen reader hears it as. Qt puts a button's own role back as soon as one is listening.
    property int accessibleRole: Accessible.Button
    Accessible.role: accessibleRole
    Accessible.onRoleChanged: if (Accessible.role !== accessibleRole)
        Accessible.role = Qt.binding(() => accessibleRole)
    Accessible.name: text
    Accessible.description: toolTip
    Accessible.onPressAction: if (enabled)
        clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onVisibleChanged: if (visible && waitsWhenShown)
        wait.restart()

    // What is out of sight takes no input, though it may keep the focus. Otherwise `enabled` is the caller's.
    Binding {
        target: root
        property: "enabled"
        value: false
        when: !root.visible || root.waiting
    }
    // Longer than the gaps of a double or a triple click (400 ms each by default).
    Timer {
        id: wait
        interval: 600
    }

    FocusRing {
        visible: root.visualFocus
        innerRadius: root.radius
    }
    Tip {
        id: tip
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        baselineOffset: label.y + label.baselineOffset

        SymbolLabel {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, Math.ceil(parent.width))
            symbol: root.symbol
            text: root.text
            font: root.font
            color: root.color
            Accessible.ignored: true
        }
    }
}
