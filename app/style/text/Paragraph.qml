import QtQuick
import Korvane.Style

// Muted running text, with extra room between its lines.
PlainText {
    id: root

    property real lineSpacing

    color: Brand.muted
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(metrics.height) + lineSpacing
    // Qt puts that room below the last line too.
    bottomPadding: -lineSpacing

    FontMetrics {
        id: metrics
        font: root.font
    }
}
