import QtQuick
import QtQuick.Controls
import Varnel

// The confirmation after Copy.
AlertBox {
    id: alert

    objectName: "copiedAlert"
    title: qsTr("The information has been copied to the clipboard for pasting into other apps.")
    defaultButton: okButton

    buttons: Button {
        id: okButton
        objectName: "copiedOkButton"
        text: qsTr("OK")
        onClicked: alert.close()
    }
}
