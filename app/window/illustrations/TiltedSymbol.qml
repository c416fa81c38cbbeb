import QtQuick
import Korvane.Style

// The software renderer turns a bare symbol with jagged edges, and a layer smoothly. At higher scales the jags
// are too fine to see, and Qt 6.4 would leave the layer blank.
Symbol {
    layer.enabled: GraphicsInfo.api === GraphicsInfo.Software && Screen.devicePixelRatio === 1
    layer.smooth: true
}
