import QtQuick
import QtQuick.Controls
import QtTest
import Varnel
import VarnelTest

// The calculator's toolbar: Clear, Copy, Share and Save, driven through
// the real buttons and dialogs.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        width: 500
        height: 800
    }

    // Reads the clipboard the way a user's paste would.
    TextEdit {
        id: pasteTarget
        y: 900
    }

TestCase {
    id: tc
    name: "CalculatorToolbar"
    when: windowShown

    readonly property string workedExample: "Based on 3 people dining.\n"
        + "The bill came to 60\n"
        + "Service was Good, tip given 3\n"
        + "\n"
        + "Grand total to pay 63\n"
        + "Everyone pays 21\n"
        + "\n"
        + "\n"
        + "The tip is calculated as 5% of 60"

    function find(name, parent) {
        const item = findChild(parent || screen, name)
        verify(item, "no item " + name)
        return item
    }

    // Dialogs are made when first shown.
    function popup(name) {
        tryVerify(() => findChild(screen, name), 1000, "no popup " + name)
        return findChild(screen, name)
    }

    function text(name) { return find(name).text }

    function clipboardText() {
        pasteTarget.clear()
        pasteTarget.paste()
        return pasteTarget.text
    }

    function typeText(text) {
        for (const c of text)
            keyClick(c)
    }

    function savedRefs() { return StoreProbe.refs(screen.viewContext) }

    function init() {
        UserSettings.serviceGood = 5
        UserSettings.serviceExcellent = 10
        UserSettings.showCurrency = false
        UserSettings.tipFromEveryone = false
        UserSettings.roundTip = false
        UserSettings.roundShare = false
        UserSettings.bill = 60
        UserSettings.people = 3
        UserSettings.service = Constants.segServiceGood
    }

    function cleanup() {
        // Dialogs are made when first shown; close those that exist.
        for (const name of ["clearConfirmation", "copiedAlert", "saveBillDialog", "saveFailedAlert"]) {
            const popup = findChild(screen, name)
            if (popup)
                popup.close()
        }
        if (ActivitySheet.sheet)
            ActivitySheet.sheet.close()
        tryVerify(() => !ActivitySheet.sheet)
    }

    function test_toolbarOrderAndNames() {
        const clear = find("clearButton"), copy = find("copyButton"), share = find("shareButton")
        verify(clear.x < copy.x && copy.x < share.x)
        verify(share.mapToItem(screen, share.width, 0).x > screen.width - 20, "at the trailing end")
        for (const [button, name, icon] of [[clear, "Clear", "edit-undo"], [copy, "Copy", "edit-copy"],
                                            [share, "Share", "document-share"]]) {
            compare(button.Accessible.name, name)
            compare(button.ToolTip.text, name)
            compare(button.icon.name, icon)
            compare(button.display, AbstractButton.IconOnly)
        }
        const save = find("saveButton")
        compare(save.text, "Save")
        compare(save.icon.name, "document-save")
        compare(save.display, AbstractButton.TextUnderIcon)
        verify(save.mapToItem(screen, save.width, 0).x > screen.width - 20, "at the trailing end")
        verify(save.mapToItem(screen, 0, 0).y > find("roundShareRow").mapToItem(screen, 0, 0).y, "below the column")
    }

    function test_clearResetsTheBillAndKeepsThePercentages() {
        UserSettings.serviceGood = 7
        UserSettings.serviceExcellent = 12
        UserSettings.people = 5
        UserSettings.service = Constants.segServiceExcellent
        UserSettings.tipFromEveryone = true
        UserSettings.roundTip = true
        UserSettings.roundShare = true
        UserSettings.showCurrency = true
        // Escape and a click outside change nothing.
        mouseClick(find("clearButton"))
        const confirmation = popup("clearConfirmation")
        tryVerify(() => confirmation.opened)
        compare(text("clearConfirmationTitle"), "Clear this bill?")
        verify(find("clearConfirmationTitle").visible)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !confirmation.visible)
        verify(!screen.view.showClear)
        mouseClick(find("clearButton"))
        tryVerify(() => confirmation.opened)
        mouseClick(root, 5, 400)
        tryVerify(() => !confirmation.visible)
        compare(UserSettings.bill, 60)
        compare(UserSettings.people, 5)

        mouseClick(find("clearButton"))
        tryVerify(() => confirmation.opened)
        const clear = find("clearConfirmationButton", confirmation)
        compare(clear.text, "Clear")
        mouseClick(clear)
        tryVerify(() => !confirmation.visible)
        verify(!screen.view.showClear)

        compare(UserSettings.bill, 0)
        compare(UserSettings.people, 2)
        compare(UserSettings.service, Constants.segServicePoor)
        verify(!UserSettings.tipFromEveryone && !UserSettings.roundTip && !UserSettings.roundShare)
        compare(UserSettings.serviceGood, 7)
        compare(UserSettings.serviceExcellent, 12)
        verify(UserSettings.showCurrency)
        // The screen follows through its change handlers.
        compare(text("peopleCount"), "2")
        compare(text("serviceName"), "Poor")
        compare(find("billField").text, "0")
        compare(text("totalAmount"), "$0.00")
        verify(!find("tipBracket").visible)
        verify(!find("roundShareRowSwitch").checked)
    }

    function test_copyPutsTheSummaryOnTheClipboard() {
        for (let round = 0; round < 2; ++round) {
            pasteTarget.text = "old"
            mouseClick(find("copyButton"))
            const alert = popup("copiedAlert")
            compare(clipboardText(), workedExample)
            tryVerify(() => alert.opened)
            verify(screen.view.showCopied)
            compare(text("copiedAlertTitle"),
                    "The information has been copied to the clipboard for pasting into other apps.")
            compare(find("copiedAlertOkButton", alert).text, "OK")
            if (round === 0)
                mouseClick(find("copiedAlertOkButton", alert))
            else
                keyClick(Qt.Key_Return)
            tryVerify(() => !alert.visible)
            verify(!screen.view.showCopied)
        }
        // The text follows the results of the moment.
        UserSettings.people = 1
        UserSettings.service = Constants.segServicePoor
        mouseClick(find("copyButton"))
        compare(clipboardText(), "Based on 1 people dining.\nThe bill came to 60\nService was Poor, no tip given\n\n"
                + "Grand total to pay 60\n")
    }

    function test_shareOpensTheActivitySheetWithTheSummary() {
        mouseClick(find("shareButton"))
        verify(ActivitySheet.sheet)
        compare(ActivitySheet.sheet.shareText, workedExample)
        mouseClick(findChild(ActivitySheet.sheet, "cancelButton"))
        tryVerify(() => !ActivitySheet.sheet)
    }

    // The screen selects the whole text of a field that gains the focus; the
    // save dialog's own selection of the name before ".txt" wins over it.
    function test_saveToFileKeepsTheSuffixOfTheSuggestedName() {
        mouseClick(find("shareButton"))
        const sheet = ActivitySheet.sheet
        tryVerify(() => sheet.opened)
        mouseClick(find("saveActivity", sheet))
        const dialog = sheet.saveDialog
        tryVerify(() => dialog.opened)
        tryVerify(() => dialog.nameField.activeFocus)
        wait(0) // the select-all would follow the focus
        compare(dialog.nameField.selectedText, "Bill")
        const folder = dialog.folder
        typeText("Dinner 12.03")
        keyClick(Qt.Key_Return)
        tryVerify(() => !ActivitySheet.sheet)
        verify(ActivitySheet.fileExists(folder + "/Dinner 12.03.txt"), folder)
        // Every other field still selects all as it gains the focus.
        const bill = find("billField")
        mouseClick(bill)
        wait(0)
        compare(bill.selectedText, bill.text)
    }

    function openSaveDialog() {
        mouseClick(find("saveButton"))
        const dialog = popup("saveBillDialog")
        tryVerify(() => dialog.opened)
        verify(screen.view.saveDialog)
        const field = find("descriptionField", dialog)
        tryVerify(() => field.activeFocus)
        wait(0) // the select-all that follows the focus
        compare(field.text, "")
        compare(screen.view.billDescription, "")
        return dialog
    }

    function test_saveWithAnEmptyDescriptionSavesBill() {
        const before = savedRefs()
        const dialog = openSaveDialog()
        compare(text("saveBillDialogTitle"), "Save bill")
        compare(text("saveBillDialogMessage"), "Leave blank to use 'Bill'")
        compare(find("descriptionField", dialog).placeholderText, "Description")
        mouseClick(find("saveBillButton", dialog))
        tryVerify(() => !dialog.visible)
        verify(!screen.view.saveDialog)
        compare(savedRefs(), before.concat(["Bill"]).sort())
        compare(screen.view.billDescription, "Bill")
        verify(!StoreProbe.hasChanges(screen.viewContext))
    }

    function test_enterSavesTheTypedDescription() {
        const before = savedRefs()
        const dialog = openSaveDialog()
        typeText("Lunch")
        compare(screen.view.billDescription, "Lunch")
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(savedRefs(), before.concat(["Lunch"]).sort())
        // Save empties the description before the field shows again.
        openSaveDialog()
    }

    function test_cancelAndEscapeSaveNothing() {
        const before = savedRefs()
        let dialog = openSaveDialog()
        typeText("dinner")
        mouseClick(find("cancelSaveButton", dialog))
        tryVerify(() => !dialog.visible)
        verify(!screen.view.saveDialog)
        compare(screen.view.billDescription, "dinner", "kept until Save is tapped again")
        dialog = openSaveDialog()
        typeText("dinner")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(savedRefs(), before)
        verify(!StoreProbe.hasChanges(screen.viewContext))
    }

    function test_aSaveThatFailsSaysSoAndKeepsTheScreen() {
        const before = savedRefs()
        UserSettings.people = 2147483648 // beyond what a record holds
        const dialog = openSaveDialog()
        mouseClick(find("saveBillButton", dialog))
        const alert = popup("saveFailedAlert")
        tryVerify(() => alert.opened)
        compare(text("saveFailedAlertTitle"), "The bill was not saved")
        verify(text("saveFailedAlertMessage") !== "")
        keyClick(Qt.Key_Return)
        tryVerify(() => !alert.visible)
        compare(screen.view.saveError, "")
        compare(savedRefs(), before)
        verify(!StoreProbe.hasChanges(screen.viewContext))
        compare(UserSettings.people, 2147483648)
        compare(UserSettings.bill, 60)

        // Save can be tried again.
        UserSettings.people = 3
        mouseClick(find("saveButton"))
        tryVerify(() => dialog.opened)
        mouseClick(find("saveBillButton", dialog))
        compare(savedRefs(), before.concat(["Bill"]).sort())
    }
}
}
