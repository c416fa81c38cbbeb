import QtQuick
import Korvane.Style

SymbolLabel {
    font.pixelSize: 11
    color: Brand.muted
}
