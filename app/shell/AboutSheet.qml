import QtQuick
import QtQuick.Layouts
import Korvane.Style

Sheet {
    id: root

    title: "About Korvane"
    implicitWidth: 320
    spacing: 6
    onDefaultAction: close()
    onCancelAction: close()
    firstControl: done

    Image {
        source: "qrc:/icons/tech.brisal.app.korvane.svg"
        sourceSize.width: 88
        sourceSize.height: 88
        Layout.alignment: Qt.AlignHCenter
    }
    TitleText {
        text: "Korvane"
        font.pixelSize: 22
        Layout.alignment: Qt.AlignHCenter
    }
    PlainText {
        text: "Version " + Qt.application.version
        color: Brand.muted
        Layout.alignment: Qt.AlignHCenter
    }
    StandardButton {
        id: done
        text: "Done"
        isDefault: true
        onClicked: root.close()
        Layout.topMargin: 12
        Layout.alignment: Qt.AlignHCenter
    }
}
