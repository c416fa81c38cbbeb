import QtQuick
import Korvane.Style

// Settles once the window has drawn the loose arrangement, so that a slow start misses none of the entrance.
Connections {
    property bool drawn
    readonly property bool settled: drawn || Motion.reduced

    function onFrameSwapped() {
        drawn = true;
    }

    enabled: !drawn
}
