import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Why the app cannot start, for a user who started it from the desktop and
// would see no console: the message, the store's file and Quit (also Enter
// and Escape), which closes the window.
ApplicationWindow {
    id: window

    property string message
    property string storePath

    title: qsTr("Varnel cannot start")
    width: 480
    height: Math.max(200, layout.implicitHeight + 32)
    visible: true

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("Varnel cannot start")
            font.bold: true
        }

        // Selectable, so that it can be copied into a bug report.
        TextEdit {
            objectName: "failureMessage"
            Layout.fillWidth: true
            text: window.message
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: window.palette.windowText
        }

        TextEdit {
            objectName: "failureStorePath"
            Layout.fillWidth: true
            visible: window.storePath !== ""
            text: qsTr("Store: %1").arg(window.storePath)
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            color: window.palette.windowText
        }

        Item { Layout.fillHeight: true }

        Button {
            id: quitButton
            objectName: "failureQuitButton"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Quit")
            focus: true
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEnterPressed: window.close()
        }
    }

    Shortcut {
        // StandardKey is the engine's own, unknown to this qmllint.
        sequences: [StandardKey.Cancel, StandardKey.Quit] // qmllint disable unqualified
        onActivated: window.close()
    }
}
