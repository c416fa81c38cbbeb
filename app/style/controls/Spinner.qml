import QtQuick
import Korvane.Style

// Work of unknown length. It is 16 pixels across, the small size, unless given another.
Item {
    id: root

    property real size: 16
    property int step

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "In progress"

    // A few frames a second leave the processor to the work that is being waited for.
    Timer {
        interval: 100
        repeat: true
        running: root.visible && !Motion.reduced
        onTriggered: root.step = (root.step + 1) % spokes.count
    }
    Repeater {
        id: spokes
        model: 8

        Rectangle {
            id: spoke

            required property int index

            x: (root.width - width) / 2
            y: (root.height - root.size) / 2
            width: root.size / 8
            height: root.size * 0.3
            radius: width / 2
            color: Brand.violet
            opacity: 1 - (root.step - index + 8) % 8 / 9

            transform: Rotation {
                origin.x: spoke.width / 2
                origin.y: root.size / 2
                angle: spoke.index * 45
            }
        }
    }
}
