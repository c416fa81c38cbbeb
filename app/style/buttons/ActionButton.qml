import QtQuick
import Korvane.Style

ButtonBase {
    property alias prominent: style.prominent
    property real pressDepth: down ? 1 : 0

    horizontalPadding: 16
    verticalPadding: 9
    radius: style.radius
    font.weight: Font.DemiBold
    color: style.foreground
    lookOpacity: 1 - 0.28 * pressDepth
    scale: Motion.reduced ? 1 : 1 - 0.03 * pressDepth

    Behavior on pressDepth  {
        Ease {
            milliseconds: 140
            easing.type: Easing.OutQuad
        }
    }
    background: ActionButtonStyle {
        id: style
    }
}
