import QtQuick
import Korvane.Style
import Korvane.Window

// Two copies lean behind the one that stays. Its parts glide into place one after another, and are then still.
Item {
    id: root
    Accessible.role: Accessible.Graphic
    Accessible.name: "Matching files gather around one copy to keep"

    IllustrationMotion {
        id: motion
        target: root.Window.window
    }
    FlowArcs {
        anchors.fill: parent
    }
    Item {
        anchors.centerIn: parent

        Shadow {
            x: 15 - width / 2
            y: 5 - height / 2
            width: 2 * radius + 4 * blur
            height: width
            radius: 77
            blur: 22
            color: Qt.alpha(Brand.lime, 0.21)
        }
        WelcomeHexTiles {
            settled: motion.settled
        }
        SpringLayer {
            settled: motion.settled
            delay: 80
            response: 0.68
            damping: 0.78
            x: between(-91, -78)
            y: between(-36, -29)
            rotation: -15
            scale: 0.78
            opacity: between(0.76, 1)

            FileCard {
                anchors.centerIn: parent
                accent: Brand.violet
            }
        }
        SpringLayer {
            settled: motion.settled
            delay: 160
            response: 0.68
            damping: 0.78
            x: between(91, 78)
            y: between(41, 34)
            rotation: 14
            scale: 0.78
            opacity: between(0.76, 1)

            FileCard {
                anchors.centerIn: parent
                accent: Qt.rgba(0.28, 0.69, 0.65, 1)
            }
        }
        SpringLayer {
            settled: motion.settled
            delay: 220
            response: 0.62
            damping: 0.76
            y: 3
            rotation: -2
            scale: between(0.96, 1)

            Shadow {
                anchors.fill: keptCard
                anchors.margins: -2 * blur
                radius: keptCard.radius
                blur: 19
                color: Qt.alpha(Brand.ink, 0.14)

                transform: Translate {
                    y: 12
                }
            }
            FileCard {
                id: keptCard
                anchors.centerIn: parent
                accent: Brand.lime
                kept: true
            }
        }
        SpringLayer {
            settled: motion.settled
            delay: 360
            response: 0.54
            damping: 0.7
            x: 65
            y: -91
            rotation: 4
            scale: between(0.88, 1)
            opacity: between(0.5, 1)

            KeeperBadge {
                anchors.centerIn: parent
            }
        }
    }
}
