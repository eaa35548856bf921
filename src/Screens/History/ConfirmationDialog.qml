import QtQuick
import QtQuick.Controls
import Varnel

// A question with one action button; Escape, a click outside or the window
// closing it in any other way does nothing. A destructive action is drawn
// in red.
AlertBox {
    id: confirmation

    property string actionText
    property bool destructive: false

    // The action was chosen; the dialog closes after it.
    signal confirmed()

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    defaultButton: actionButton

    buttons: Button {
        id: actionButton
        objectName: confirmation.objectName + "Button"
        text: confirmation.actionText
        palette.buttonText: !confirmation.destructive ? confirmation.palette.buttonText
                          : Constants.systemRed(confirmation.palette.window.hslLightness < 0.5)
        onClicked: {
            confirmation.confirmed()
            confirmation.close()
        }
    }
}
