import QtQuick
import Korvane.Style

ButtonBase {
    id: root

    property string locations
    property bool chosen

    horizontalPadding: 11
    verticalPadding: 10
    radius: 11
    color: chosen ? Brand.violet : Brand.muted
    focusPolicy: Qt.NoFocus
    Accessible.description: locations
    Accessible.selectable: true
    Accessible.selected: chosen

    Behavior on color  {
        Ease {
        }
    }
    contentItem: Item {
        implicitHeight: texts.implicitHeight

        Symbol {
            width: 22
            height: parent.height
            name: root.symbol
            size: 15
            weight: Font.Medium
            color: root.color
        }
        Column {
            id: texts
            x: 33
            width: chevron.x - x - 11
            spacing: 4

            CutText {
                width: parent.width
                text: root.text
                toolTip: root.text
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignLeft
                Accessible.ignored: true
            }
            Caption {
                text: root.locations
                Accessible.ignored: true
            }
        }
        Symbol {
            id: chevron
            anchors.right: parent.right
            height: parent.height
            name: "chevron.right"
            size: 10
            weight: Font.DemiBold
            color: Qt.alpha(Brand.muted, 0.75)
        }
    }
    background: Rectangle {
        radius: root.radius
        color: root.chosen ? Qt.tint(Brand.background, Qt.alpha(Brand.violet, 0.09)) : "white"
        border.color: root.chosen ? Qt.alpha(Brand.violet, 0.28) : Qt.alpha(Brand.border, 0.6)

        Behavior on color  {
            Ease {
            }
        }
        Behavior on border.color  {
            Ease {
            }
        }
    }
}
