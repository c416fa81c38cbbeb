import QtQuick
import Korvane.Style

// Eases a number or a colour in and out.
PropertyAnimation {
    property int milliseconds: Motion.choice

    duration: Motion.reduced ? 0 : milliseconds
    easing.type: Easing.InOutQuad
}
