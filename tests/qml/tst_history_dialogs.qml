import QtQuick
import QtQuick.Controls
import QtTest
import Varnel
import VarnelTest

// The history's confirmations and dialogs as their openers meet them:
// every way out but the action changes nothing, and the focus comes back to
// the button that opened them.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        width: root.width
        height: root.height
    }

DialogTestCase {
    id: tc
    name: "HistoryDialogs"
    when: windowShown
    screenItem: screen

    readonly property var bills: ["old", "recent"]

    function refs() { return StoreProbe.refs(screen.viewContext) }

    function saveBill(description) {
        const dialog = openDialog("saveButton", "saveBillDialog")
        tryVerify(() => find("descriptionField", dialog).activeFocus)
        wait(0) // the select-all that follows the focus
        for (const c of description)
            keyClick(c)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
    }

    // "recent", a bill of 42, and "old", seven months back; the
    // calculator's bill is 1.
    function initTestCase() {
        UserSettings.bill = 10
        saveBill("old")
        UserSettings.bill = 42
        saveBill("recent")
        const old = new Date()
        old.setMonth(old.getMonth() - 7)
        StoreProbe.backdate(screen.viewContext, "old", old)
        compare(refs(), bills)
    }

    function init() { UserSettings.bill = 1 }

    function cleanup() {
        screen.view.showHistory = false
        tryVerify(() => !findChild(screen, "historyScreen"))
    }

    function openHistory() {
        mouseClick(find("historyButton"))
        tryVerify(() => openPopup("historyScreen"))
    }

    function openFirstBill() {
        const list = find("historyListView")
        list.forceLayout()
        mouseClick(find("historyRow0", list))
        tryVerify(() => findChild(screen, "billPage") && findChild(screen, "billPage").visible)
    }

    function unchanged() {
        wait(50) // "Delete old" would run after the current event
        compare(refs(), bills)
        verify(!StoreProbe.hasChanges(screen.viewContext))
        compare(UserSettings.bill, 1)
        verify(openPopup("historyScreen"), "the history stays open")
    }

    function test_confirmationsCancel_data() {
        const rows = []
        for (const d of [{ dialog: "useConfirmation", opener: "useButton", onPage: true },
                         { dialog: "deleteOldConfirmation", opener: "deleteOldButton", onPage: false },
                         { dialog: "deleteAllConfirmation", opener: "deleteAllButton", onPage: false }]) {
            for (const way of ["click Cancel", "enter Cancel", "Escape", "outside"])
                rows.push(Object.assign({ tag: d.dialog + ", " + way, way: way }, d))
        }
        return rows
    }

    function test_confirmationsCancel(data) {
        openHistory()
        if (data.onPage)
            openFirstBill()
        const dialog = openDialog(data.opener, data.dialog)
        const action = find(data.dialog + "Button", dialog)
        verify(action.activeFocus && action.visualFocus, "it opens showing the focus on the button Enter presses")
        const cancel = find(data.dialog + "CancelButton", dialog)
        compare(cancel.text, "Cancel")
        if (data.way === "outside")
            mouseClick(root, root.width / 2, 5)
        else
            closer(data.way.replace("Cancel", data.dialog + "CancelButton"))(dialog)
        tryVerify(() => !dialog.visible)
        unchanged()
    }

    function test_openerHasTheFocusBack_data() {
        return [
            { tag: "rename", opener: "pencilButton", popup: "renameDialog", close: "Escape", onPage: true },
            { tag: "use", opener: "useButton", popup: "useConfirmation", close: "enter useConfirmationCancelButton", onPage: true },
            { tag: "delete old", opener: "deleteOldButton", popup: "deleteOldConfirmation", close: "click deleteOldConfirmationCancelButton" },
            { tag: "delete all", opener: "deleteAllButton", popup: "deleteAllConfirmation", close: "Escape" },
        ]
    }

    function test_openerHasTheFocusBack(data) {
        openHistory()
        if (data.onPage)
            openFirstBill()
        checkFocusComesBack(data.opener, data.popup, closer(data.close))
        unchanged()
    }

    // "Use this bill" ends the history: the focus goes back past the bill
    // page to the History button, with its frame, as it was reached.
    function test_useThisBillGivesTheFocusBackToHistory() {
        const historyButton = find("historyButton")
        tabTo(historyButton)
        keyClick(Qt.Key_Space)
        tryVerify(() => openPopup("historyScreen"))
        openFirstBill()
        tabTo(find("useButton"))
        keyClick(Qt.Key_Space)
        tryVerify(() => openPopup("useConfirmation"))
        keyClick(Qt.Key_Return)
        tryVerify(() => !openPopup("historyScreen"))
        compare(UserSettings.bill, 42)
        verify(historyButton.activeFocus && historyButton.visualFocus)
    }
}
}
