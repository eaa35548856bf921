import QtQuick
import QtQuick.Controls
import Varnel

// "Clear this bill?" with its one, destructive, button. Closing it in any
// other way changes nothing.
AlertBox {
    id: confirmation

    required property ContentView view

    objectName: "clearConfirmation"
    title: qsTr("Clear this bill?")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    buttons: Button {
        objectName: "clearConfirmButton"
        text: qsTr("Clear")
        // Destructive: the card's red, readable on light and dark buttons.
        palette.buttonText: confirmation.view.redColor
        onClicked: {
            confirmation.view.clearBill()
            confirmation.close()
        }
    }
}
