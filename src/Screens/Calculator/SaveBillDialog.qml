import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// "Save bill": an optional description, then Save (also Enter) or Cancel
// (also Escape).
AlertBox {
    id: dialog

    required property ContentView view

    objectName: "saveBillDialog"
    title: qsTr("Save bill")
    message: qsTr("Leave blank to use 'Bill'")
    defaultButton: saveButton

    onOpened: descriptionField.forceActiveFocus()

    OutlinedTextField {
        id: descriptionField
        objectName: "descriptionField"
        Layout.fillWidth: true
        placeholderText: qsTr("Description")
        text: dialog.view.billDescription
        onTextEdited: dialog.view.billDescription = text
    }

    buttons: [
        Button {
            id: saveButton
            objectName: "saveBillButton"
            text: qsTr("Save")
            onClicked: {
                dialog.view.saveThisBill()
                dialog.close()
            }
        },
        Button {
            objectName: "cancelSaveButton"
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
    ]
}
