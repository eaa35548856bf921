import QtQml
import QtQuick
import QtQuick.Controls
import Varnel

// The bill in the locale's decimal format. Typing that breaks the format
// is refused as typed; the amount reaches the settings when the edit is
// committed (Enter, Return or the loss of the focus). An amount that is not
// well formed then stays in the field, marked with the reason, and the bill
// keeps its value.
TextField {
    id: field

    required property ContentView view
    // Whether the user has typed since the amount was last shown; only then
    // does a commit write the settings, so that showing an amount with more
    // than two decimals never rounds the stored one.
    property bool edited: false
    // Why the committed text is not an amount; empty when it is one.
    property string problem: ""
    // Enter ended the edit and the field kept the focus: the next click
    // starts a new edit, as a click that gives the focus does.
    property bool committed: false

    function showAmount() {
        text = Formatting.numberFormatterDouble.string(UserSettings.bill)
        edited = false
        problem = ""
    }

    horizontalAlignment: TextInput.AlignRight
    placeholderText: ""
    // Smaller than its size only when the row is too narrow for the text.
    font.pixelSize: Math.max(8, Math.min(natural.font.pixelSize,
        Math.floor(natural.font.pixelSize * (width - leftPadding - rightPadding - 2) / Math.max(1, natural.advanceWidth))))
    font.bold: true
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    validator: BillValidator { id: billValidator }
    leftPadding: 14
    rightPadding: 14
    // Its own width at its full size, not a stretched one.
    implicitWidth: Math.max(natural.advanceWidth, natural.font.pixelSize) + leftPadding + rightPadding + 2

    TextMetrics {
        id: natural
        font.family: field.font.family
        font.bold: true
        font.pixelSize: Constants.fontSize3 + 2
        text: field.text
    }

    ToolTip.text: problem
    ToolTip.visible: problem !== "" && (activeFocus || hovered)
    Accessible.description: problem

    background: Rectangle {
        implicitHeight: 44
        radius: Math.min(30, height / 2)
        color: field.palette.base
        border.width: field.activeFocus || field.problem !== "" ? 2 : 1
        border.color: field.problem !== "" ? Constants.systemRed(field.view.colorScheme === ContentView.Dark)
                                           : field.activeFocus ? field.palette.highlight : field.palette.mid
    }

    Component.onCompleted: showAmount()
    onTextEdited: {
        edited = true
        committed = false
        problem = ""
    }
    onEditingFinished: {
        committed = activeFocus
        if (!edited)
            return
        if (!view.commitBill(text))
            problem = billValidator.problem(text)
        else if (edited)
            // The bill was equal, so nothing showed it: the locale's form.
            showAmount()
    }
    onReleased: {
        if (!committed)
            return
        committed = false
        // After the click has placed the cursor.
        // This qmllint describes callLater as a value, not a method.
        Qt.callLater(field.selectAll) // qmllint disable type
    }
    onActiveFocusChanged: {
        view.isTextFieldFocused = activeFocus
        if (!activeFocus)
            committed = false
    }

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
