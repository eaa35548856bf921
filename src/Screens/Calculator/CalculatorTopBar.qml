import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The top bar: the place of Settings at the leading end; Clear, Copy and
// Share at the trailing end, each with what it presents.
ToolBar {
    id: bar

    required property ContentView view

    position: ToolBar.Header

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Settings' place.
        Item { objectName: "settingsPlace" }

        Item { Layout.fillWidth: true }

        ToolbarIconButton {
            objectName: "clearButton"
            text: qsTr("Clear")
            icon.name: "edit-undo"
            onClicked: bar.view.showClear = !bar.view.showClear

            ClearConfirmation {
                id: clearConfirmation
                view: bar.view
                onClosed: bar.view.showClear = false
            }
        }

        ToolbarIconButton {
            objectName: "copyButton"
            text: qsTr("Copy")
            icon.name: "edit-copy"
            onClicked: bar.view.copyButton()

            CopiedAlert {
                id: copiedAlert
                onClosed: bar.view.showCopied = false
            }
        }

        ToolbarIconButton {
            objectName: "shareButton"
            text: qsTr("Share")
            icon.name: "document-share"
            onClicked: bar.view.shareButton()
        }
    }

    Connections {
        target: bar.view
        function onShowClearChanged() { bar.present(clearConfirmation, bar.view.showClear) }
        function onShowCopiedChanged() { bar.present(copiedAlert, bar.view.showCopied) }
    }

    function present(popup, shown) {
        if (shown)
            popup.open()
        else
            popup.close()
    }
}
