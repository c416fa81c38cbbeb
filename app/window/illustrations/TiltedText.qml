import QtQuick
import Korvane.Style

// Lettering in a picture: drawn from outlines, which stay even at an angle, and not read aloud.
PlainText {
    renderType: Text.QtRendering
    font.hintingPreference: Font.PreferNoHinting
    Accessible.ignored: true
}
