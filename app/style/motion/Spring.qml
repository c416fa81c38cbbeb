import QtQuick
import Korvane.Style

// Moves a number as a damped spring does, a little beyond its goal and back.
NumberAnimation {
    property real response: 0.32
    property real damping: 0.82

    duration: Motion.reduced ? 0 : Motion.springDuration(response, damping)
    easing: Motion.springCurve(damping)
}
