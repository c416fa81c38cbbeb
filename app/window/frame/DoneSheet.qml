import QtQuick
import Korvane.Style

// A sheet with nothing to cancel, since what is done in it takes effect at once: Return and Escape are both `done`.
Sheet {
    signal done

    // Otherwise the focus would come back to where it last was, and Return would press that button again.
    onAboutToShow: start.focus = true
    onDefaultAction: done()
    onCancelAction: done()

    Item {
        id: start
        visible: false
    }
}
