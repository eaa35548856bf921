import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// One section of the settings form: its header, its rows on a card, and an
// optional footer below.
ColumnLayout {
    id: section

    property string title
    property string footer
    default property alias rows: card.data

    Layout.fillWidth: true
    Layout.bottomMargin: Constants.lineSpace * 2
    spacing: 6

    Label {
        objectName: section.objectName + "Header"
        text: section.title
        leftPadding: 16
        font.pixelSize: Constants.fontSize1 - 3
        color: section.palette.placeholderText
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * card.y
        radius: 10
        color: section.palette.base

        ColumnLayout {
            id: card
            x: 16
            y: 6
            width: parent.width - 2 * x
            spacing: 0
        }
    }

    Label {
        objectName: section.objectName + "Footer"
        visible: section.footer !== ""
        text: section.footer
        Layout.fillWidth: true
        leftPadding: 16
        rightPadding: 16
        wrapMode: Text.WordWrap
        font.pixelSize: Constants.fontSize1 - 3
        color: section.palette.placeholderText
    }
}
