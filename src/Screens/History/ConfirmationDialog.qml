import QtQuick
import QtQuick.Controls
import Varnel

// A question with its action button and Cancel; Cancel, Escape, a click
// outside or the window closing it in any other way does nothing. A
// destructive action is drawn in red. It opens showing the focus on the
// default button (the action unless set otherwise), or on Cancel when
// there is none.
AlertBox {
    id: confirmation

    property string actionText
    property bool destructive: false

    // The action was chosen; the dialog has closed before it, so that the
    // action may close what lies under the dialog too.
    signal confirmed()

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    defaultButton: actionButton
    firstFocus: defaultButton ? defaultButton : cancelButton as Item

    buttons: [
        Button {
            id: actionButton
            objectName: confirmation.objectName + "Button"
            text: confirmation.actionText
            palette.buttonText: !confirmation.destructive ? confirmation.palette.buttonText
                              : Constants.systemRed(confirmation.palette.window.hslLightness < 0.5)
            onClicked: {
                confirmation.close()
                confirmation.confirmed()
            }
        },
        Button {
            id: cancelButton
            objectName: confirmation.objectName + "CancelButton"
            text: qsTr("Cancel")
            onClicked: confirmation.close()
        }
    ]
}
