import QtQuick
import QtQuick.Controls
import Varnel

// Tells the user that a save failed and why; the bill on screen is kept, so
// Save can be tried again.
AlertBox {
    id: alert

    objectName: "saveFailedAlert"
    title: qsTr("The bill was not saved")
    defaultButton: okButton

    buttons: Button {
        id: okButton
        objectName: "saveFailedOkButton"
        text: qsTr("OK")
        onClicked: alert.close()
    }
}
