import QtQuick
import QtQuick.Layouts
import Korvane.Style

// A small muted line, which takes no room while it has nothing to say.
PlainText {
    visible: text !== ""
    font.pixelSize: TextStyle.caption
    color: Brand.muted
    Layout.fillWidth: true
}
