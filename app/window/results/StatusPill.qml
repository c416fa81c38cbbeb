import QtQuick
import Korvane.Style

// Marks a file that is selected or, failing that, one that would be kept.
Pill {
    property bool keeper
    property bool selected

    visible: selected || keeper
    opacity: selected || keeper ? 1 : 0
    symbol: "checkmark.circle.fill"
    text: selected ? "Selected for Trash" : "Keep"
    tint: selected || !keeper ? Brand.violet : Qt.rgba(0.18, 0.49, 0.31, 1)

    Behavior on opacity  {
        Ease {
        }
    }
    Behavior on tint  {
        Ease {
        }
    }
}
