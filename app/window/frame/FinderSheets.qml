import QtQuick
import Korvane.Window

// Everything that is presented over the window.
Item {
    id: root

    required property FinderPresenter finder

    ReviewView {
        visible: root.finder.panel === FinderPresenter.Review
        review: root.finder.review
    }
    IssuesSheet {
        visible: root.finder.panel === FinderPresenter.Issues
        issues: root.finder.issues
        onDone: root.finder.commands.closePanel()
    }
}
