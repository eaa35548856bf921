import QtQuick
import QtQuick.Controls
import Varnel

// The bill in the locale's decimal format. Typing that breaks the format
// is refused as typed; the amount reaches the settings when the edit is
// committed (Enter, Return or the loss of the focus).
TextField {
    id: field

    required property ContentView view
    // Whether the user has typed since the amount was last shown; only then
    // does a commit write the settings, so that showing an amount with more
    // than two decimals never rounds the stored one.
    property bool edited: false

    function showAmount() {
        text = Formatting.numberFormatterDouble.string(UserSettings.bill)
        edited = false
    }

    horizontalAlignment: TextInput.AlignRight
    placeholderText: ""
    font.pixelSize: Constants.fontSize3 + 2
    font.bold: true
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    validator: BillValidator {}
    leftPadding: 14
    rightPadding: 14
    // Its own width, not a stretched one.
    implicitWidth: Math.max(contentWidth, font.pixelSize) + leftPadding + rightPadding + 2

    background: Rectangle {
        implicitHeight: 44
        radius: Math.min(30, height / 2)
        color: field.palette.base
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
    }

    Component.onCompleted: showAmount()
    onTextEdited: edited = true
    onEditingFinished: {
        if (edited)
            view.commitBill(text)
        showAmount()
    }
    onActiveFocusChanged: view.isTextFieldFocused = activeFocus

    Connections {
        target: UserSettings
        function onBillChanged() { field.showAmount() }
    }
    Connections {
        target: field.view
        function onIsTextFieldFocusedChanged() {
            if (field.view.isTextFieldFocused)
                field.forceActiveFocus()
            else if (field.activeFocus)
                field.focus = false
        }
    }
}
