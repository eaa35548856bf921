import QtQuick
import QtQuick.Controls
import QtTest
import Varnel
import VarnelTest

// The calculator's dialogs by keyboard alone: Tab to each button, then
// Enter, Return or Space activates that button and no other.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        width: 500
        height: 800
    }

DialogTestCase {
    id: tc
    name: "CalculatorDialogs"
    when: windowShown
    screenItem: screen

    function savedRefs() { return StoreProbe.refs(screen.viewContext) }

    function init() {
        UserSettings.showCurrency = false
        UserSettings.bill = 60
        UserSettings.people = 3
        UserSettings.service = Constants.segServiceGood
    }

    function cleanup() {
        for (const name of ["clearConfirmation", "copiedAlert", "saveBillDialog", "saveFailedAlert"]) {
            const popup = findChild(screen, name)
            if (popup)
                popup.close()
        }
        UserSettings.people = 3
        screen.view.saveError = ""
    }

    function test_saveBillButtons_data() {
        const rows = []
        for (const k of keys) {
            rows.push({ tag: "Save, " + k.tag, key: k.key, button: "saveBillButton", saves: true })
            rows.push({ tag: "Cancel, " + k.tag, key: k.key, button: "cancelSaveButton", saves: false })
        }
        return rows
    }

    function test_saveBillButtons(data) {
        const before = savedRefs()
        const dialog = openDialog("saveButton", "saveBillDialog")
        const field = find("descriptionField", dialog)
        tryVerify(() => field.activeFocus)
        wait(0) // the select-all that follows the focus
        // Space still types a blank in the text field.
        keyClick("a")
        keyClick(Qt.Key_Space)
        keyClick("b")
        compare(field.text, "a b")
        tabTo(find(data.button, dialog))
        keyClick(data.key)
        tryVerify(() => !dialog.visible)
        verify(!screen.view.saveDialog)
        compare(savedRefs(), data.saves ? before.concat(["a b"]).sort() : before)
    }

    function test_enterInTheFieldSavesByDefault() {
        const before = savedRefs()
        const dialog = openDialog("saveButton", "saveBillDialog")
        tryVerify(() => find("descriptionField", dialog).activeFocus)
        keyClick(Qt.Key_Enter)
        tryVerify(() => !dialog.visible)
        compare(savedRefs(), before.concat(["Bill"]).sort())
    }

    function test_clearButton_data() { return keys }

    function test_clearButton(data) {
        const dialog = openDialog("clearButton", "clearConfirmation")
        tabTo(find("clearConfirmButton", dialog))
        keyClick(data.key)
        tryVerify(() => !dialog.visible)
        compare(UserSettings.bill, 0)
        verify(!screen.view.showClear)
    }

    // Also after an earlier opening left the focus on Clear.
    function test_clearWithoutAFocusedButtonDoesNothing() {
        const dialog = openDialog("clearButton", "clearConfirmation")
        keyClick(Qt.Key_Return)
        verify(dialog.visible)
        compare(UserSettings.bill, 60)
    }

    function test_copiedOk_data() { return keys }

    function test_copiedOk(data) {
        const dialog = openDialog("copyButton", "copiedAlert")
        tabTo(find("copiedAlertOkButton", dialog))
        keyClick(data.key)
        tryVerify(() => !dialog.visible)
        verify(!screen.view.showCopied)
    }

    function test_saveFailedOk_data() { return keys }

    function test_saveFailedOk(data) {
        UserSettings.people = 2147483648 // beyond what a record holds
        const dialog = openDialog("saveButton", "saveBillDialog")
        mouseClick(find("saveBillButton", dialog))
        const alert = shown("saveFailedAlert")
        tabTo(find("saveFailedAlertOkButton", alert))
        keyClick(data.key)
        tryVerify(() => !alert.visible)
        compare(screen.view.saveError, "")
    }
}
}
