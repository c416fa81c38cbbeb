import QtQuick
import Korvane.Style

ButtonBase {
    radius: 3
    color: Brand.violet
    opacity: !enabled ? 0.4 : down ? 0.6 : 1
    font.underline: hovered && enabled
    Accessible.role: Accessible.Link

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
