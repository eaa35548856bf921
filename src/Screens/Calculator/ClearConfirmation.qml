import QtQuick
import Varnel

// "Clear this bill?" with its destructive "Clear" and Cancel. Enter alone
// never clears: it opens with the focus on Cancel.
ConfirmationDialog {
    id: confirmation

    required property ContentView view

    objectName: "clearConfirmation"
    title: qsTr("Clear this bill?")
    actionText: qsTr("Clear")
    destructive: true
    defaultButton: null
    onConfirmed: confirmation.view.clearBill()
}
