import QtQuick
import Korvane.Style

// Lettering in a picture, which is not read aloud. OpenGL frays glyphs that it turns one by one, so there the
// text is turned as one image.
PlainText {
    font.hintingPreference: Font.PreferNoHinting
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.smooth: true
    Accessible.ignored: true
}
