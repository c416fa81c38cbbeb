import QtQuick
import Korvane.Style

// A sheet with nothing to cancel, since what is done in it takes effect at once: Return and Escape are both `done`.
Sheet {
    signal done

    onDefaultAction: done()
    onCancelAction: done()
}
