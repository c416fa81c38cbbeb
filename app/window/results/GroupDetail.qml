import QtQuick
import QtQuick.Layouts
import Korvane.Style
import Korvane.Window

ColumnLayout {
    id: root

    required property GroupDetailPresenter detail
    required property SuggestionPresenter suggestion

    spacing: 0

    GroupHeader {
        detail: root.detail
        Layout.fillWidth: true
    }
    LocalSuggestionPanel {
        suggestion: root.suggestion
    }
    Divider {
    }
    ScrollList {
        implicitHeight: 130
        model: root.detail.rows
        spacing: 10
        topMargin: 14
        bottomMargin: 14
        Accessible.name: "Files of the group"
        Layout.fillWidth: true
        Layout.fillHeight: true

        delegate: MatchFileCard {
            width: ListView.view.width
            detail: root.detail
        }
    }
}
