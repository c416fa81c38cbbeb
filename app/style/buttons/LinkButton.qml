import QtQuick
import Korvane.Style

ButtonBase {
    radius: 3
    color: Brand.violet
    lookOpacity: down ? 0.6 : 1
    font.underline: hovered && enabled
    accessibleRole: Accessible.Link

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
