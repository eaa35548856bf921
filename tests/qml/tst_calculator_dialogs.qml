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

    // The clipboard, as a user's copy and paste reach it.
    TextEdit {
        id: clipboard
        y: 900
        function put(text) {
            clipboard.text = text
            clipboard.selectAll()
            clipboard.copy()
        }
        function read() {
            clipboard.clear()
            clipboard.paste()
            return clipboard.text
        }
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
        screen.view.showSettings = false
        screen.view.showHistory = false
        tryVerify(() => !findChild(screen, "settingsScreen") && !findChild(screen, "historyScreen"))
        if (ActivitySheet.sheet)
            ActivitySheet.sheet.close()
        // The next test starts with no control focused.
        screen.forceActiveFocus()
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

    function test_clearButtons_data() {
        const rows = []
        for (const k of keys) {
            rows.push({ tag: "Clear, " + k.tag, key: k.key, button: "clearConfirmationButton", bill: 0 })
            rows.push({ tag: "Cancel, " + k.tag, key: k.key, button: "clearConfirmationCancelButton", bill: 60 })
        }
        return rows
    }

    function test_clearButtons(data) {
        const dialog = openDialog("clearButton", "clearConfirmation")
        tabTo(find(data.button, dialog))
        keyClick(data.key)
        tryVerify(() => !dialog.visible)
        compare(UserSettings.bill, data.bill)
        verify(!screen.view.showClear)
    }

    function test_clearCancelByClick() {
        const dialog = openDialog("clearButton", "clearConfirmation")
        const cancel = find("clearConfirmationCancelButton", dialog)
        compare(cancel.text, "Cancel")
        mouseClick(cancel)
        tryVerify(() => !dialog.visible)
        compare(UserSettings.bill, 60)
        verify(!screen.view.showClear)
    }

    // Cancel shows the focus at each opening, also after an earlier one
    // left it on Clear: Enter then cancels.
    function test_clearOpensWithTheFocusOnCancel() {
        let dialog = openDialog("clearButton", "clearConfirmation")
        tabTo(find("clearConfirmationButton", dialog))
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        dialog = openDialog("clearButton", "clearConfirmation")
        const cancel = find("clearConfirmationCancelButton", dialog)
        verify(cancel.activeFocus && cancel.visualFocus, "Cancel shows the focus")
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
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
        verify(find("saveButton").activeFocus, "the focus is back on Save")
    }

    function test_openerHasTheFocusBack_data() {
        return [
            { tag: "settings, Escape", opener: "settingsButton", popup: "settingsScreen", close: "Escape" },
            { tag: "settings, Done", opener: "settingsButton", popup: "settingsScreen", close: "click settingsDone" },
            { tag: "history, Escape", opener: "historyButton", popup: "historyScreen", close: "Escape" },
            { tag: "history, Done", opener: "historyButton", popup: "historyScreen", close: "space doneButton" },
            { tag: "clear, Cancel", opener: "clearButton", popup: "clearConfirmation", close: "enter clearConfirmationCancelButton" },
            { tag: "clear, Clear", opener: "clearButton", popup: "clearConfirmation", close: "click clearConfirmationButton" },
            { tag: "copy, OK", opener: "copyButton", popup: "copiedAlert", close: "enter copiedAlertOkButton" },
            { tag: "save, Escape", opener: "saveButton", popup: "saveBillDialog", close: "Escape" },
            { tag: "save, Cancel", opener: "saveButton", popup: "saveBillDialog", close: "click cancelSaveButton" },
            { tag: "share, Escape", opener: "shareButton", popup: "activitySheet", close: "Escape" },
        ]
    }

    function test_openerHasTheFocusBack(data) {
        checkFocusComesBack(data.opener, data.popup, closer(data.close))
    }

    // Each opening shows the focus on the button Enter presses: OK, or
    // Cancel where Enter alone must not act.
    function test_alertsOpenWithAVisibleFocus_data() {
        return [
            { tag: "copied", opener: "copyButton", popup: "copiedAlert", button: "copiedAlertOkButton" },
            { tag: "clear", opener: "clearButton", popup: "clearConfirmation", button: "clearConfirmationCancelButton" },
        ]
    }

    function test_alertsOpenWithAVisibleFocus(data) {
        const dialog = openDialog(data.opener, data.popup)
        const button = find(data.button, dialog)
        verify(button.activeFocus && button.visualFocus, data.button + " shows the focus")
    }

    // The second click of a double-click on the button that closes a sheet
    // never reaches what lay under it; a click of its own afterwards does.
    function test_doubleClickOnDoneStaysWithTheSheet_data() {
        return [
            { tag: "settings over Copy", opener: "settingsButton", page: "settingsScreen", done: "settingsDone",
              under: "copyButton", reached: () => screen.view.showCopied },
            { tag: "history over Settings", opener: "historyButton", page: "historyScreen", done: "doneButton",
              under: "settingsButton", reached: () => screen.view.showSettings },
        ]
    }

    function test_doubleClickOnDoneStaysWithTheSheet(data) {
        clipboard.put("kept")
        mouseClick(find(data.opener))
        tryVerify(() => openPopup(data.page))
        const done = find(data.done, openPopup(data.page))
        const under = find(data.under)
        // A point of the button that lies over the other one.
        const a = done.mapToItem(root, 0, 0)
        const b = under.mapToItem(root, 0, 0)
        const left = Math.max(a.x, b.x), right = Math.min(a.x + done.width, b.x + under.width)
        const top = Math.max(a.y, b.y), bottom = Math.min(a.y + done.height, b.y + under.height)
        verify(left < right && top < bottom, data.done + " lies over " + data.under)
        const x = (left + right) / 2, y = (top + bottom) / 2
        // At a point of the window: the button moves as its sheet closes.
        mouseDoubleClickSequence(root, x, y)
        tryVerify(() => !openPopup(data.page))
        wait(50)
        verify(!data.reached(), data.under + " was not pressed")
        verify(!openPopup("copiedAlert") && !openPopup("settingsScreen"))
        compare(clipboard.read(), "kept")

        wait(Qt.styleHints.mouseDoubleClickInterval)
        mouseClick(under, x - b.x, y - b.y)
        tryVerify(() => data.reached(), 1000, "a later click reaches " + data.under)
    }
}
}
