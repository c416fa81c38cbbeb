import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

// A card that stands for one scan mode. Whoever places it decides what is selected.
ButtonBase {
    id: root

    property string title
    property string detail
    property bool selected
    property real emphasis: selected ? 1 : 0

    function blend(plain: color, emphasized: color): color {
        const part = Math.max(0, Math.min(emphasis, 1));
        const mix = channel => plain[channel] + part * (emphasized[channel] - plain[channel]);
        return Qt.rgba(mix("r"), mix("g"), mix("b"), mix("a"));
    }

    padding: 10
    radius: 11
    lookOpacity: pressStyle.opacity
    scale: pressStyle.scale
    accessibleRole: Accessible.RadioButton
    Accessible.name: `${title}. ${detail}`
    Accessible.description: selected ? "Selected" : "Not selected"
    Accessible.checked: selected
    // Qt unchecks a button as soon as a screen reader is listening.
    Accessible.onCheckedChanged: if (Accessible.checked !== selected)
        Accessible.checked = Qt.binding(() => selected)
    Accessible.selected: selected

    ScanModePressStyle {
        id: pressStyle
        pressed: root.down
    }

    Behavior on emphasis  {
        Spring {
            response: 0.28
        }
    }
    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillHeight: false

            SymbolTile {
                symbol: root.symbol
                symbolColor: root.blend(Brand.muted, Brand.violet)
                symbolSize: 13
                side: 27
                radius: 8
                color: root.blend(Qt.alpha(Brand.ink, 0.055), Qt.alpha(Brand.violet, 0.11))
            }
            Item {
                Layout.fillWidth: true
            }
            Symbol {
                name: "checkmark.circle.fill"
                size: 14
                color: Brand.violet
                opacity: root.emphasis
                scale: root.emphasis
            }
        }
        CutText {
            text: root.title
            font.pixelSize: 12
            font.weight: Font.DemiBold
            Accessible.ignored: true
            Layout.fillWidth: true
        }
        PlainText {
            text: root.detail
            font.pixelSize: 10
            color: Brand.muted
            lineHeight: 14
            lineHeightMode: Text.FixedHeight
            Accessible.ignored: true
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
    background: Rectangle {
        implicitHeight: 84
        radius: root.radius
        color: root.blend(Qt.alpha("white", 0.72), Qt.alpha(Brand.violet, 0.065))
        border.color: root.blend(Qt.alpha(Brand.border, 0.9), Qt.alpha(Brand.violet, 0.52))
        border.width: 1 + 0.4 * root.emphasis
        border.pixelAligned: false
    }
}
