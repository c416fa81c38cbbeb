import QtQuick
import Korvane.Style

// One group of the list, chosen by a click or by the arrows.
ListRow {
    id: root

    required property string name
    required property string locations
    required property bool chosen
    property string symbol
    property color color: chosen ? Brand.violet : Brand.muted

    x: 10
    width: ListView.view.width - 20
    horizontalPadding: 11
    verticalPadding: 10
    current: chosen
    divided: false
    ring.radius: 14
    ring.anchors.margins: -3
    Accessible.name: name
    Accessible.description: locations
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
                text: root.name
                toolTip: root.name
                font.family: TextStyle.family
                font.pixelSize: TextStyle.body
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
        radius: 11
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
