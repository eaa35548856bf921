import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The bottom bar: the place of History, a spacer, then Save with its
// dialog and the alert of a failed save.
ToolBar {
    id: bar

    required property ContentView view

    position: ToolBar.Footer

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // History's place.
        Item { objectName: "historyPlace" }

        Item { Layout.fillWidth: true }

        ToolButton {
            objectName: "saveButton"
            text: qsTr("Save")
            icon.name: "document-save"
            icon.width: 22
            icon.height: 22
            icon.color: palette.buttonText
            display: AbstractButton.TextUnderIcon
            spacing: 3
            onClicked: bar.view.saveButton()
            Component.onCompleted: bar.view.billDescription = ""

            SaveBillDialog {
                id: saveBillDialog
                view: bar.view
                onClosed: bar.view.saveDialog = false
            }

            SaveFailedAlert {
                id: saveFailedAlert
                message: bar.view.saveError
                onClosed: bar.view.saveError = ""
            }
        }
    }

    Connections {
        target: bar.view
        function onSaveDialogChanged() {
            if (bar.view.saveDialog)
                saveBillDialog.open()
            else
                saveBillDialog.close()
        }
        function onSaveErrorChanged() {
            if (bar.view.saveError !== "")
                saveFailedAlert.open()
            else
                saveFailedAlert.close()
        }
    }
}
