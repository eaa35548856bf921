import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// "Rename": the bill's description in a field, then Rename (also Enter) or
// Cancel (also Escape), which keeps what was typed for the next opening.
AlertBox {
    id: dialog

    required property HistoryView history
    // The bill renamed.
    required property QtObject item

    objectName: "renameDialog"
    title: qsTr("Rename")
    message: qsTr("Leave blank to use 'Bill'")
    defaultButton: renameButton

    onOpened: {
        descriptionField.text = dialog.history.billDescription
        descriptionField.forceActiveFocus()
    }

    OutlinedTextField {
        id: descriptionField
        objectName: "renameField"
        Layout.fillWidth: true
        placeholderText: qsTr("Description")
        onTextEdited: dialog.history.billDescription = text
    }

    buttons: [
        Button {
            id: renameButton
            objectName: "renameButton"
            text: qsTr("Rename")
            onClicked: {
                dialog.history.renameBill(dialog.item)
                dialog.close()
            }
        },
        Button {
            objectName: "cancelRenameButton"
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
    ]
}
