import QtQuick
import Korvane.Style

// Every text is shown through this type: a bare Text would obey a file name that looks like markup.
Text {
    color: Brand.ink
    font.pixelSize: TextStyle.body
    textFormat: Text.PlainText
    font.preferShaping: TextStyle.needsShaping(text)
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
