import QtQuick
import QtQuick.Templates as T
import Korvane.Style
import Korvane.Window

// The groups beside the chosen one.
T.SplitView {
    id: root

    required property FinderPresenter finder
    // How much of its lower end is out of sight.
    property real hiddenHeight
    // With less, one of the two lists would not show a whole row.
    readonly property real leastHeight: Math.max(280, groupDetail.implicitHeight)
    // Where the keys go when they come to the results.
    readonly property Item firstStop: groupList.firstStop

    GroupList {
        id: groupList
        groups: root.finder.groupList
        hiddenHeight: root.hiddenHeight
        T.SplitView.minimumWidth: 260
        T.SplitView.preferredWidth: 310
        T.SplitView.maximumWidth: 400
    }
    Item {
        T.SplitView.fillWidth: true

        GroupDetail {
            id: groupDetail
            anchors.fill: parent
            visible: detail.hasGroup
            detail: root.finder.groupDetail
            suggestion: root.finder.suggestion
            hiddenHeight: root.hiddenHeight
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(12, Math.round((parent.height - root.hiddenHeight - height) / 2))
            visible: !root.finder.groupDetail.hasGroup
            text: root.finder.groupList.placeholder
            color: Brand.secondary
        }
    }

    handle: Rectangle {
        id: line
        implicitWidth: 1
        color: Brand.border

        containmentMask: Item {
            width: 7
            height: line.height
        }
    }
}
