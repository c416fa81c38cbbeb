import QtQuick
import QtQuick.Layouts
import Korvane.Window

RowLayout {
    id: root

    required property ScanControlsPresenter controls

    component Option: ScanModeOption {
        // Equal preferred widths share the row equally.
        Layout.preferredWidth: 1
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    spacing: 8

    Option {
        title: "Same filename"
        detail: "Quick · matches names; contents may differ."
        symbol: "doc.on.doc"
        selected: root.controls.mode === ScanControlsPresenter.SameFilename
        onClicked: root.controls.mode = ScanControlsPresenter.SameFilename
    }
    Option {
        title: "Exact contents"
        detail: "Exact · compares file data; can take longer."
        symbol: "doc.text.magnifyingglass"
        selected: root.controls.mode === ScanControlsPresenter.ExactContents
        onClicked: root.controls.mode = ScanControlsPresenter.ExactContents
    }
    Option {
        title: "Similar photos"
        detail: "Visual suggestions · inspect before moving."
        symbol: "photo.stack"
        selected: root.controls.mode === ScanControlsPresenter.SimilarPhotos
        onClicked: root.controls.mode = ScanControlsPresenter.SimilarPhotos
    }
}
