import QtQuick
import Korvane.Style

PlainText {
    font.family: TextStyle.titleFamily
    font.weight: Font.DemiBold
    Accessible.role: Accessible.Heading
}
