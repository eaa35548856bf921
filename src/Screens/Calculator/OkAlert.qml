import QtQuick
import QtQuick.Controls

// An alert that only informs: its one button, "OK" (also Enter), closes it.
AlertBox {
    id: alert

    defaultButton: okButton

    buttons: Button {
        id: okButton
        objectName: alert.objectName + "OkButton"
        text: qsTr("OK")
        onClicked: alert.close()
    }
}
