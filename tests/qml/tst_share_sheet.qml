import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// The share sheet element and its dialogs, driven through the real buttons,
// keys and the typed file name.
Item {
    id: root
    width: 500
    height: 800

    property var calls: []

    ShareSheet {
        id: withCallback
        callback: (activityType, completed, items, error) => root.calls.push({
            activityType: activityType, completed: completed, items: items, error: error,
            presented: withCallback.isPresented
        })
    }

    ShareSheet {
        id: plain
    }

TestCase {
    id: tc
    name: "ShareSheet"
    when: windowShown

    function find(name, parent) {
        const item = findChild(parent, name)
        verify(item, "no item " + name)
        return item
    }

    function present(element, text) {
        element.activityItem = text
        element.isPresented = true
        tryVerify(() => ActivitySheet.sheet && ActivitySheet.sheet.opened)
        return ActivitySheet.sheet
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c)
    }

    function openSaveDialog(element) {
        const sheet = present(element, "Grand total to pay 63")
        mouseClick(find("saveActivity", sheet))
        const dialog = sheet.saveDialog
        tryVerify(() => dialog.opened)
        tryVerify(() => dialog.nameField.activeFocus)
        return dialog
    }

    function init() {
        root.calls = []
    }

    function cleanup() {
        withCallback.isPresented = false
        plain.isPresented = false
        tryVerify(() => !ActivitySheet.sheet)
    }

    function test_cancelAndFinish_data() {
        return [
            { tag: "Cancel, with a callback", element: withCallback, end: "cancelButton", activityType: "", completed: false },
            { tag: "Escape, with a callback", element: withCallback, end: "escape", activityType: "", completed: false },
            { tag: "Copy, with a callback", element: withCallback, end: "copyActivity", activityType: "copyToPasteboard", completed: true },
            { tag: "Cancel, without a callback", element: plain, end: "cancelButton" },
            { tag: "Copy, without a callback", element: plain, end: "copyActivity" }
        ]
    }

    function test_cancelAndFinish(data) {
        const sheet = present(data.element, "Based on 3 people dining.")
        compare(find("shareTextView", sheet).text, "Based on 3 people dining.")
        if (data.end === "escape")
            keyClick(Qt.Key_Escape)
        else
            mouseClick(find(data.end, sheet))
        tryVerify(() => !data.element.isPresented)
        tryVerify(() => !ActivitySheet.sheet)
        if (data.element !== withCallback) {
            compare(root.calls.length, 0)
            return
        }
        compare(root.calls.length, 1)
        compare(root.calls[0].activityType, data.activityType)
        compare(root.calls[0].completed, data.completed)
        compare(root.calls[0].items, null)
        compare(root.calls[0].error, null)
        verify(root.calls[0].presented, "the callback is told before isPresented goes back to false")
    }

    function test_theTextIsTakenWhenTheSheetIsMade() {
        let sheet = present(withCallback, "first")
        withCallback.activityItem = "second"
        compare(find("shareTextView", sheet).text, "first")
        mouseClick(find("cancelButton", sheet))
        tryVerify(() => !ActivitySheet.sheet)
        sheet = present(withCallback, "second")
        compare(find("shareTextView", sheet).text, "second")
    }

    function test_theOwnerClosingItCountsAsCancelled() {
        present(withCallback, "text")
        withCallback.isPresented = false
        tryVerify(() => !ActivitySheet.sheet)
        compare(root.calls.length, 1)
        compare(root.calls[0].completed, false)
    }

    function test_oneSheetAtATime() {
        const sheet = present(withCallback, "first")
        plain.isPresented = true
        verify(!plain.isPresented, "nothing to present while a sheet is open")
        compare(ActivitySheet.sheet, sheet)
    }

    function test_keyboardReachesEveryButton() {
        // Copy has the focus first; Tab walks to Mail, Save to File, Cancel.
        const sheet = present(withCallback, "keys")
        tryVerify(() => find("copyActivity", sheet).activeFocus)
        for (const name of ["mailActivity", "saveActivity", "cancelButton"]) {
            keyClick(Qt.Key_Tab)
            verify(find(name, sheet).activeFocus, name)
        }
        keyClick(Qt.Key_Space)
        tryVerify(() => !withCallback.isPresented)
        compare(root.calls[0].completed, false)
    }

    // The theme switch styles the first window, this test's.
    Utilities {
        id: utilities
    }

    function test_activityIconsFollowThePalette_data() {
        return [
            { tag: "dark", theme: 2, lightText: true },
            { tag: "light", theme: 1, lightText: false }
        ]
    }

    function test_activityIconsFollowThePalette(data) {
        UserSettings.theme = data.theme
        utilities.overrideDisplayMode()
        const sheet = present(withCallback, "icons")
        compare(root.Window.window.palette.buttonText.hslLightness > 0.5, data.lightText)
        for (const name of ["copyActivity", "mailActivity", "saveActivity"]) {
            const button = find(name, sheet)
            compare(button.icon.color, button.palette.buttonText, name)
            compare(button.icon.color, root.Window.window.palette.buttonText, name)
        }
        UserSettings.theme = 0
        utilities.overrideDisplayMode()
    }

    function test_saveToFileSuggestsBillInTheDocumentsFolder() {
        const dialog = openSaveDialog(withCallback)
        compare(find("saveTextDialogTitle", dialog).text, "Save to File")
        compare(find("saveFileButton", dialog).text, "Save")
        compare(find("cancelFileButton", dialog).text, "Cancel")
        compare(dialog.nameField.text, "Bill.txt")
        compare(dialog.folder, ActivitySheet.documentsFolder())
        verify(dialog.folder.endsWith("/Documents"), dialog.folder)
        compare(find("saveFolderLabel", dialog).text, "In " + dialog.folder)
        // Only the name is selected, so typing keeps the suffix.
        compare(dialog.nameField.selectedText, "Bill")
        // No name, no Save.
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        verify(!find("saveFileButton", dialog).enabled)
    }

    function test_typingANameAndPressingSaveWritesTheFile_data() {
        return [
            { tag: "Save clicked", name: "Lunch", enter: false },
            { tag: "Enter in the name field", name: "Dinner", enter: true }
        ]
    }

    function test_typingANameAndPressingSaveWritesTheFile(data) {
        const dialog = openSaveDialog(withCallback)
        const path = dialog.folder + "/" + data.name + ".txt"
        verify(!ActivitySheet.fileExists(path))
        typeText(data.name)
        compare(dialog.nameField.text, data.name + ".txt")
        if (data.enter)
            keyClick(Qt.Key_Return)
        else
            mouseClick(find("saveFileButton", dialog))
        tryVerify(() => !withCallback.isPresented)
        compare(root.calls.length, 1)
        compare(root.calls[0].activityType, "saveToFile")
        compare(root.calls[0].completed, true)
        verify(ActivitySheet.fileExists(path), path)
    }

    function test_anExistingFileIsReplacedOnlyWhenTheUserSaysSo() {
        let dialog = openSaveDialog(withCallback)
        typeText("Twice")
        keyClick(Qt.Key_Return)
        tryVerify(() => !withCallback.isPresented)
        root.calls = []

        dialog = openSaveDialog(withCallback)
        typeText("Twice")
        keyClick(Qt.Key_Return)
        const alert = dialog.replaceAlert
        tryVerify(() => alert.opened)
        compare(find("replaceFileAlertTitle", alert).text, "Replace \"Twice.txt\"?")
        compare(find("replaceFileButton", alert).text, "Replace")
        // Enter keeps the file and goes back to the name.
        keyClick(Qt.Key_Return)
        tryVerify(() => !alert.visible)
        verify(dialog.opened)
        compare(root.calls.length, 0)
        // Escape likewise.
        mouseClick(find("saveFileButton", dialog))
        tryVerify(() => alert.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !alert.visible)
        verify(dialog.opened)
        compare(root.calls.length, 0)

        mouseClick(find("saveFileButton", dialog))
        tryVerify(() => alert.opened)
        mouseClick(find("replaceFileButton", alert))
        tryVerify(() => !withCallback.isPresented)
        compare(root.calls.length, 1)
        compare(root.calls[0].activityType, "saveToFile")
    }

    function test_leavingTheSaveDialogKeepsTheSheet_data() {
        return [
            { tag: "Escape", how: "escape" },
            { tag: "Cancel clicked", how: "click" },
            { tag: "Tab to Cancel, Space", how: "space" }
        ]
    }

    function test_leavingTheSaveDialogKeepsTheSheet(data) {
        const dialog = openSaveDialog(withCallback)
        if (data.how === "escape") {
            keyClick(Qt.Key_Escape)
        } else if (data.how === "click") {
            mouseClick(find("cancelFileButton", dialog))
        } else {
            keyClick(Qt.Key_Tab)
            verify(find("saveFileButton", dialog).activeFocus)
            keyClick(Qt.Key_Tab)
            verify(find("cancelFileButton", dialog).activeFocus)
            keyClick(Qt.Key_Space)
        }
        tryVerify(() => !dialog.visible)
        verify(ActivitySheet.sheet.opened)
        verify(withCallback.isPresented)
        compare(root.calls.length, 0)
    }

    function test_aTypedFolderOrBlankIsNoFile() {
        const dialog = openSaveDialog(withCallback)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        typeText(dialog.folder)
        keyClick(Qt.Key_Return)
        compare(find("saveFileError", dialog).text, "\"Documents\" is a folder.")
        verify(dialog.opened)
        compare(root.calls.length, 0)
    }
}
}
