import QtQuick
import Korvane.Style

// The software renderer turns a layer smoothly, and a bare symbol with jagged edges.
Symbol {
    layer.enabled: true
    layer.smooth: true
}
