import QtQuick
import Korvane.Style

// A point in an illustration, around which a card lies. Its `progress` springs from 0 to 1 when it settles.
Item {
    required property bool settled
    property alias delay: pause.duration
    property alias response: spring.response
    property alias damping: spring.damping
    property real progress: settled ? 1 : 0

    function between(loose: real, atRest: real): real {
        return loose + (atRest - loose) * progress;
    }

    Behavior on progress  {
        enabled: !Motion.reduced

        SequentialAnimation {
            PauseAnimation {
                id: pause
            }
            Spring {
                id: spring
            }
        }
    }
}
