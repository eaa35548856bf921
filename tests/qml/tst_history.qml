import QtQuick
import QtQuick.Controls
import QtTest
import Varnel
import VarnelTest

// The saved-bills history on the calculator, driven through the real
// buttons, rows, keys and dialogs.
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
    name: "History"
    when: windowShown
    // The history and its popups are found under the calculator.
    screenItem: screen

    function typeText(text) {
        for (const c of text)
            keyClick(c)
    }

    function history() { return find("historyScreen") }
    function listView() {
        const view = find("historyListView")
        view.forceLayout()
        return view
    }
    function row(i) { return find("historyRow" + i, listView()) }
    function rowTexts(i) {
        const r = row(i)
        return [find("rowDescription", r).text, find("rowAmount", r).text, find("rowDate", r).text]
    }
    function descriptions() {
        const lv = listView()
        const list = []
        for (let i = 0; i < lv.count; ++i)
            list.push(find("rowDescription", row(i)).text)
        return list
    }

    function saveBill(description) {
        mouseClick(findChild(screen, "saveButton"))
        const dialog = shown("saveBillDialog")
        tryVerify(() => find("descriptionField", dialog).activeFocus)
        wait(0)
        typeText(description)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        wait(5) // the next bill gets a later timestamp
    }

    function openHistory() {
        mouseClick(findChild(screen, "historyButton"))
        tryVerify(() => findChild(screen, "historyScreen") && screen.view.showHistory)
        const sheet = history()
        tryVerify(() => sheet.sheet && sheet.sheet.opened)
        return sheet
    }

    function closeHistory() {
        const sheet = findChild(screen, "historyScreen")
        if (sheet && sheet.sheet)
            sheet.sheet.close()
        tryVerify(() => !findChild(screen, "historyScreen") && !screen.view.showHistory)
    }

    function deleteAll() {
        openHistory()
        mouseClick(find("deleteAllButton"))
        const confirmation = shown("deleteAllConfirmation")
        mouseClick(find("deleteAllConfirmationButton", confirmation))
        tryVerify(() => !confirmation.visible)
        compare(listView().count, 0)
        closeHistory()
    }

    function init() {
        root.width = 500
        root.Window.window.width = 500
        UserSettings.serviceGood = 5
        UserSettings.serviceExcellent = 10
        UserSettings.showCurrency = false
        UserSettings.showShareInSavedBillsList = true
        UserSettings.tipFromEveryone = false
        UserSettings.roundTip = false
        UserSettings.roundShare = false
        UserSettings.bill = 60
        UserSettings.people = 3
        UserSettings.service = Constants.segServiceGood
    }

    function cleanup() {
        for (const name of ["renameDialog", "useConfirmation", "deleteOldConfirmation", "deleteAllConfirmation"]) {
            const popup = findChild(screen, name)
            if (popup)
                popup.close()
        }
        closeHistory()
        deleteAll()
    }

    function test_historyTakesTheFocusAndListsNewestFirst() {
        saveBill("Older")
        UserSettings.bill = 100
        saveBill("Newer")
        const field = findChild(screen, "billField")
        mouseClick(field)
        tryVerify(() => field.activeFocus)
        wait(0) // the select-all that follows the focus
        typeText("75") // committed as the field gives up the focus
        const historyButton = findChild(screen, "historyButton")
        compare(historyButton.text, "History")
        compare(historyButton.display, AbstractButton.TextUnderIcon)
        openHistory()
        verify(!field.activeFocus)
        compare(UserSettings.bill, 75)

        compare(find("historyTitle").text, "Saved Bills")
        compare(descriptions(), ["Newer", "Older"])
        compare(rowTexts(0), ["Newer", "35", Formatting.dateStr(new Date())])
        compare(rowTexts(1), ["Older", "21", Formatting.dateStr(new Date())])
        compare(find("rowDate", row(0)).font.pixelSize, 16)
        compare(find("doneButton").text, "Done")
        compare(find("editButton").text, "Edit")
        compare(find("deleteOldButton").text, "Delete old")
        compare(find("deleteAllButton").text, "Delete all")

        mouseClick(find("doneButton"))
        tryVerify(() => !findChild(screen, "historyScreen"))
        verify(!screen.view.showHistory)
    }

    function test_shareOrTotalChangesEveryRowAndHolds() {
        UserSettings.showCurrency = true
        saveBill("A")
        UserSettings.bill = 100
        saveBill("B")
        openHistory()
        const symbol = find("shareTotalSymbol")
        compare(symbol.text, Constants.currencySymbol)
        compare(symbol.font.bold, true)
        compare(symbol.font.pixelSize, Constants.fontSize3)
        compare(find("shareTotalWord").text, "Total")
        compare(find("rowAmount", row(0)).text, Formatting.formattedWithCurrency(35))
        mouseClick(find("shareTotalButton"))
        compare(find("shareTotalWord").text, "Share")
        compare(UserSettings.showShareInSavedBillsList, false)
        compare(find("rowAmount", row(0)).text, Formatting.formattedWithCurrency(105))
        compare(find("rowAmount", row(1)).text, Formatting.formattedWithCurrency(63))
        closeHistory()

        // Held by the next opening; the symbol stays with showCurrency off.
        UserSettings.showCurrency = false
        openHistory()
        compare(find("shareTotalWord").text, "Share")
        compare(find("shareTotalSymbol").text, Constants.currencySymbol)
        compare(find("rowAmount", row(0)).text, "105")
        // The keyboard presses it too.
        const button = find("shareTotalButton")
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(find("shareTotalWord").text, "Total")
        compare(find("rowAmount", row(0)).text, "35")
    }

    function detailRow(i) { return find("billDetails").rows.itemAt(i) }

    function openFirstBill() {
        mouseClick(row(0))
        const page = find("billPage")
        tryVerify(() => page.visible)
        return page
    }

    function test_billPageRenameAndUse() {
        UserSettings.bill = 80.5
        UserSettings.people = 4
        UserSettings.service = Constants.segServiceExcellent
        UserSettings.tipFromEveryone = true
        UserSettings.roundTip = true
        UserSettings.roundShare = true
        saveBill("Dinner")
        UserSettings.bill = 10
        UserSettings.people = 2
        UserSettings.service = Constants.segServicePoor
        UserSettings.tipFromEveryone = false
        UserSettings.roundTip = false
        UserSettings.roundShare = false

        openHistory()
        let page = openFirstBill()
        verify(!find("historyList").visible, "one column: the page in place of the list")
        compare(find("billTitle").text, "Dinner")
        compare(find("billTitle").font.pixelSize, Constants.fontSize3)
        compare(find("label", detailRow(0)).text, "Bill")
        compare(find("value", detailRow(0)).text, "80.5")
        compare(find("value", detailRow(0)).font.bold, true)
        compare(find("value", detailRow(1)).font.bold, false)
        compare(find("value", detailRow(1)).text, "4")
        compare(find("value", detailRow(2)).text, "Excellent")
        compare(find("label", detailRow(8)).text, "Share is rounded up")
        compare(find("value", detailRow(8)).text, "Yes")
        const savedOn = find("savedOn")
        verify(savedOn.text.startsWith("Saved on: " + Formatting.dateStr(new Date()) + " at "))
        compare(savedOn.font.italic, true)
        compare(savedOn.font.pixelSize, 14)

        // Rename: Cancel keeps what was typed for the next opening.
        mouseClick(find("pencilButton"))
        let dialog = shown("renameDialog")
        const field = find("renameField", dialog)
        compare(find("renameDialogTitle").text, "Rename")
        compare(find("renameDialogMessage").text, "Leave blank to use 'Bill'")
        compare(field.placeholderText, "Description")
        tryVerify(() => field.activeFocus)
        wait(0) // the select-all that follows the focus
        compare(field.text, "Dinner")
        typeText("Lunch")
        mouseClick(find("cancelRenameButton", dialog))
        tryVerify(() => !dialog.visible)
        compare(find("billTitle").text, "Dinner")
        compare(StoreProbe.refs(screen.viewContext), ["Dinner"])
        mouseClick(find("pencilButton"))
        dialog = shown("renameDialog")
        compare(field.text, "Lunch")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)

        // An emptied field renames to "Bill"; Enter presses Rename.
        mouseClick(find("pencilButton"))
        dialog = shown("renameDialog")
        tryVerify(() => field.activeFocus)
        wait(0)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Return)
        tryVerify(() => !dialog.visible)
        compare(find("billTitle").text, "Bill")
        compare(StoreProbe.refs(screen.viewContext), ["Bill"])
        verify(!StoreProbe.hasChanges(screen.viewContext))

        // Typed on this page, then Back and the page again: the bill's own.
        mouseClick(find("pencilButton"))
        dialog = shown("renameDialog")
        tryVerify(() => field.activeFocus)
        wait(0)
        typeText("x")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        keyClick(Qt.Key_Escape) // back to the list
        tryVerify(() => find("historyList").visible)
        verify(findChild(screen, "historyScreen"), "Escape on the page only goes back")
        keyClick(Qt.Key_Return) // opens the current row
        tryVerify(() => findChild(screen, "billPage"))
        mouseClick(find("pencilButton"))
        dialog = shown("renameDialog")
        compare(find("renameField", dialog).text, "Bill")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)

        // Use: Escape changes nothing, "Use this bill" fills the calculator.
        mouseClick(find("useButton"))
        let use = shown("useConfirmation")
        compare(find("useConfirmationTitle").text, "Populate main screen with this bill's details?")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !use.visible)
        compare(UserSettings.bill, 10)
        mouseClick(find("useButton"))
        use = shown("useConfirmation")
        compare(find("useConfirmationButton", use).text, "Use this bill")
        mouseClick(find("useConfirmationButton", use))
        tryVerify(() => !findChild(screen, "historyScreen"))
        verify(!screen.view.showHistory)
        compare(UserSettings.bill, 80.5)
        compare(UserSettings.people, 4)
        compare(UserSettings.service, Constants.segServiceExcellent)
        verify(UserSettings.tipFromEveryone && UserSettings.roundTip && UserSettings.roundShare)
        compare(findChild(screen, "billField").text, "80.5")
        // 8.05 a head, 32.20 in all, rounded up to 33; 113.50 a share of 28.38, rounded up.
        compare(screen.view.sumTip, 33)
        compare(screen.view.sumShare, 29)
        compare(screen.view.grandTotal, 116)
    }

    function test_enterOnUseConfirmsIt() {
        UserSettings.bill = 42
        saveBill("Tea")
        UserSettings.bill = 1
        openHistory()
        openFirstBill()
        mouseClick(find("useButton"))
        shown("useConfirmation")
        keyClick(Qt.Key_Return)
        tryVerify(() => !findChild(screen, "historyScreen"))
        compare(UserSettings.bill, 42)
    }

    function swipeOpen(r) {
        mousePress(r, r.width / 2, r.height / 2)
        for (let dx = 5; dx <= 300; dx += 5)
            mouseMove(r, r.width / 2 - dx, r.height / 2, 5, Qt.LeftButton)
        mouseRelease(r, r.width / 2 - 300, r.height / 2)
        tryVerify(() => r.swipe.complete)
    }

    function test_deleteByEditModeByKeyAndBySwipe() {
        for (const name of ["one", "two", "three", "four"])
            saveBill(name)
        openHistory()
        compare(descriptions(), ["four", "three", "two", "one"])

        mouseClick(find("editButton"))
        compare(find("editButton").text, "Cancel")
        verify(!find("doneButton").visible)
        const control = find("rowDeleteButton", row(1))
        verify(control.visible)
        mouseClick(control)
        tryCompare(listView(), "count", 3)
        compare(StoreProbe.refs(screen.viewContext), ["four", "one", "two"])
        mouseClick(find("editButton"))
        compare(find("editButton").text, "Edit")
        verify(find("doneButton").visible)
        verify(!find("rowDeleteButton", row(0)).visible)

        // Delete deletes the current row; arrows move through the rows.
        listView().forceActiveFocus()
        compare(listView().currentIndex, 0)
        keyClick(Qt.Key_Down)
        compare(listView().currentIndex, 1)
        keyClick(Qt.Key_Delete)
        tryCompare(listView(), "count", 2)
        compare(StoreProbe.refs(screen.viewContext), ["four", "one"])

        // A drag to the left shows Delete.
        const r = row(0)
        swipeOpen(r)
        mouseClick(find("swipeDeleteButton", r))
        tryCompare(listView(), "count", 1)
        compare(StoreProbe.refs(screen.viewContext), ["one"])
        verify(!StoreProbe.hasChanges(screen.viewContext))
    }

    // The Delete a drag shows goes with the list; SwipeDelegate alone would
    // leave it behind.
    function test_swipedRowLeavesNoDeleteBehind() {
        saveBill("one")
        openHistory()
        const r = row(0)
        swipeOpen(r)
        const button = find("swipeDeleteButton", r)
        compare(button.objectName, "swipeDeleteButton")
        closeHistory()
        tryCompare(button, "objectName", undefined)
    }

    // The list with the focus on it, made from count bills "Bill 1" (the
    // oldest, the last row) to "Bill <count>".
    function focusedList(count) {
        StoreProbe.addBills(screen.viewContext, "Bill", count, 7, 21)
        openHistory()
        const lv = listView()
        tryVerify(() => lv.activeFocus)
        waitForRendering(lv) // rows fade out only once drawn
        return lv
    }

    // The rows in the view's content, with their index: those drawn from
    // the pool of rows included.
    function madeRows(lv) {
        const rows = []
        for (let i = 0; i < lv.contentItem.children.length; ++i) {
            const c = lv.contentItem.children[i]
            if (c.objectName.startsWith("historyRow"))
                rows.push(c)
        }
        return rows
    }

    function highlightedRows(lv) {
        return madeRows(lv).filter(r => r.index >= 0 && r.highlighted).map(r => r.index)
    }

    function inView(lv, i) {
        const r = row(i)
        return r.y >= lv.contentY - 0.5 && r.y + r.height <= lv.contentY + lv.height + 0.5
    }

    // Held down, Delete deletes the row it started on: its repeats do not.
    function test_heldDeleteDeletesOneBill() {
        const lv = focusedList(15)
        keyClick(Qt.Key_Down)
        HeldKey.hold(lv, Qt.Key_Delete, 20, 30)
        wait(300)
        compare(lv.count, 14)
        const refs = StoreProbe.refs(screen.viewContext)
        compare(refs.length, 14)
        verify(!refs.includes("Bill 14"), "the second row goes: " + refs)
    }

    // Rows deleted faster than they fade leave nothing drawn once the list
    // is empty.
    function test_rowsDeletedFasterThanTheyFadeLeaveNothing() {
        const lv = focusedList(4)
        for (let i = 0; i < 4; ++i) {
            keyClick(Qt.Key_Delete)
            wait(30)
        }
        compare(StoreProbe.refs(screen.viewContext), [])
        wait(400) // past the fade
        // Inside the sheet's frame, all is the background.
        const image = grabImage(lv)
        const background = image.pixel(lv.width / 2, lv.height - 4)
        for (let y = 2; y < 200; y += 2) {
            for (let x = 2; x < lv.width - 2; x += 3) {
                if (!Qt.colorEqual(image.pixel(x, y), background))
                    fail("drawn at " + x + ", " + y + ": " + image.pixel(x, y))
            }
        }
    }

    // The rows shown after a deletion, some made from the deleted row's,
    // are drawn whole.
    function test_rowsShownAfterADeletionAreWhole() {
        const lv = focusedList(60)
        keyClick(Qt.Key_Delete)
        wait(400) // past the fade
        let seen = 0
        for (let step = 0; step < 100 && !lv.atYEnd; ++step) {
            mouseWheel(lv, lv.width / 2, lv.height / 2, 0, -120)
            wait(20)
            const shown = madeRows(lv).filter(r => r.index >= 0 && inView(lv, r.index))
            for (const r of shown)
                verify(r.visible && r.opacity === 1, r.objectName + " is drawn faded: " + r.opacity)
            seen += shown.length
        }
        verify(seen > 59, "rows seen: " + seen)
    }

    // At opening no row looks chosen; the row Enter would open is framed
    // while the list has the focus, and a row moved to is highlighted.
    function test_noRowLooksChosenAtOpening_data() {
        return [{ tag: "one column", width: 500 }, { tag: "two columns", width: 1000 }]
    }

    function test_noRowLooksChosenAtOpening(data) {
        root.width = data.width
        root.Window.window.width = data.width
        const lv = focusedList(3)
        tryCompare(history(), "twoColumns", data.width >= 800)
        compare(highlightedRows(lv), [])
        verify(find("rowFocusFrame", row(0)).visible, "the first row is framed")
        verify(!find("rowFocusFrame", row(1)).visible)
        keyClick(Qt.Key_Down)
        compare(highlightedRows(lv), [1])
        verify(find("rowFocusFrame", row(1)).visible)
        verify(!find("rowFocusFrame", row(0)).visible)
        find("doneButton").forceActiveFocus()
        verify(!find("rowFocusFrame", row(1)).visible, "no frame without the focus")
    }

    // Page Down and Page Up move by a page, Home and End to the first and
    // the last bill; the row reached is in view, highlighted, and Enter
    // opens it.
    function test_pageHomeAndEndKeysCrossTheList() {
        const lv = focusedList(80)
        keyClick(Qt.Key_PageDown)
        const page = lv.currentIndex
        verify(page > 5, "a page is more than a few rows: " + page)
        verify(inView(lv, page))
        keyClick(Qt.Key_PageDown)
        compare(lv.currentIndex, 2 * page)
        verify(inView(lv, 2 * page))
        keyClick(Qt.Key_PageUp)
        compare(lv.currentIndex, page)
        keyClick(Qt.Key_End)
        compare(lv.currentIndex, 79)
        verify(inView(lv, 79))
        compare(highlightedRows(lv), [79])
        keyClick(Qt.Key_PageDown)
        compare(lv.currentIndex, 79)
        keyClick(Qt.Key_Home)
        compare(lv.currentIndex, 0)
        verify(inView(lv, 0))
        keyClick(Qt.Key_PageUp)
        compare(lv.currentIndex, 0)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Return)
        tryCompare(find("billTitle"), "text", "Bill 1")
    }

    readonly property var sampleRefs: [
        "Tea",
        "Birthday dinner with the whole family at the harbour, 6 pm",
        "First line\nand the second",
    ]

    function setWidth(width) {
        root.width = width
        root.Window.window.width = width
    }

    // A row's amount and date are drawn whole, inside the row and the
    // window, at every width, whatever its description and amount, in edit
    // mode too: a long description gives way.
    function test_rowShowsAmountAndDateWhole_data() {
        const rows = []
        for (const width of [500, 800, 1280]) {
            for (const editing of [false, true])
                rows.push({ tag: width + (editing ? ", editing" : ""), width: width, editing: editing })
        }
        return rows
    }

    function test_rowShowsAmountAndDateWhole(data) {
        setWidth(data.width)
        UserSettings.showCurrency = true
        for (const description of sampleRefs) {
            for (const amount of [6, 1234567.89])
                StoreProbe.addBills(screen.viewContext, description, 1, amount, amount)
        }
        openHistory()
        tryCompare(history(), "width", data.width)
        compare(history().twoColumns, data.width >= 800)
        if (data.editing)
            mouseClick(find("editButton"))
        const lv = listView()
        const windowWidth = root.Window.window.width
        compare(lv.count, 6)
        for (let i = 0; i < lv.count; ++i) {
            const r = row(i)
            const description = find("rowDescription", r)
            const amount = find("rowAmount", r)
            const tag = "row " + i + " (" + description.text + ", " + amount.text + "): "
            for (const label of [amount, find("rowDate", r)]) {
                verify(label.width >= label.implicitWidth - 0.5, tag + label.text + " is cut")
                const inRow = label.mapToItem(r, 0, 0).x
                verify(inRow >= 0 && inRow + label.implicitWidth <= r.width + 0.5, tag + label.text + " leaves the row")
                const inWindow = label.mapToItem(null, 0, 0).x
                verify(inWindow + label.implicitWidth <= Math.min(windowWidth, lv.mapToItem(null, lv.width, 0).x) + 0.5,
                       tag + label.text + " leaves the window")
            }
            verify(description.x + description.width <= amount.x, tag + "the description runs into the amount")
            compare(description.truncated, description.text === sampleRefs[1], tag + "only a long description is elided")
        }
    }

    // The bill page's title shows all of the description: a long one
    // wraps, and one with a line break shows both lines.
    function test_billTitleWraps_data() {
        return [{ tag: "long", ref: sampleRefs[1] }, { tag: "line break", ref: sampleRefs[2] }]
    }

    function test_billTitleWraps(data) {
        StoreProbe.addBills(screen.viewContext, data.ref, 1, 6, 6)
        openHistory()
        openFirstBill()
        const title = find("billTitle")
        compare(title.text, data.ref)
        verify(!title.truncated, "the title is elided")
        verify(title.lineCount >= 2, "lines: " + title.lineCount)
        verify(title.contentWidth <= title.width + 0.5)
        verify(title.mapToItem(null, 0, 0).x + title.width <= root.Window.window.width)
        const details = find("billDetails")
        verify(details.mapToItem(null, 0, 0).y >= title.mapToItem(null, 0, title.height).y, "the details sit below")
    }

    function test_deleteAllAndDeleteOldThroughTheirConfirmations() {
        saveBill("recent")
        saveBill("also recent")
        openHistory()

        // Delete old: Escape deletes nothing; Enter presses its button, and
        // recent bills stay.
        mouseClick(find("deleteOldButton"))
        let old = shown("deleteOldConfirmation")
        compare(find("deleteOldConfirmationTitle").text, "Delete bills older than 6 months?")
        compare(find("deleteOldConfirmationButton", old).text, "Delete old bills")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !old.visible)
        verify(!history().history.promptToDeleteOld)
        mouseClick(find("deleteOldButton"))
        old = shown("deleteOldConfirmation")
        keyClick(Qt.Key_Return)
        tryVerify(() => !old.visible)
        wait(50)
        compare(listView().count, 2)

        // Delete all: Tab to its button, then Enter; the list empties at once.
        mouseClick(find("deleteAllButton"))
        const all = shown("deleteAllConfirmation")
        compare(find("deleteAllConfirmationTitle").text, "Are you sure?")
        compare(find("deleteAllConfirmationButton", all).text, "Delete ALL bills")
        tabTo(find("deleteAllConfirmationButton", all))
        keyClick(Qt.Key_Return)
        tryVerify(() => !all.visible)
        compare(listView().count, 0)
        compare(StoreProbe.refs(screen.viewContext), [])

        // With nothing saved, both still open and run.
        mouseClick(find("deleteAllButton"))
        mouseClick(find("deleteAllConfirmationButton", shown("deleteAllConfirmation")))
        compare(listView().count, 0)
    }

    function test_twoColumnsWhenWide() {
        saveBill("left")
        saveBill("right")
        root.width = 1000
        root.Window.window.width = 1000
        openHistory()
        tryVerify(() => history().twoColumns)
        verify(find("historyList").visible)
        verify(find("selectAnItem").visible)
        compare(find("selectAnItem").text, "Select an item")
        mouseClick(row(1))
        tryVerify(() => findChild(screen, "billPage"))
        verify(find("historyList").visible, "list and page side by side")
        verify(!find("backButton").visible)
        compare(find("billTitle").text, "left")
        mouseClick(find("pencilButton"))
        let dialog = shown("renameDialog")
        typeText("typed")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        // Another row: its page, its description in the field.
        mouseClick(row(0))
        tryCompare(find("billTitle"), "text", "right")
        compare(history().history.billDescription, "right")
        // The bill shown is deleted: the page column is empty again.
        mouseClick(find("deleteAllButton"))
        const all = shown("deleteAllConfirmation")
        mouseClick(find("deleteAllConfirmationButton", all))
        tryVerify(() => !findChild(screen, "billPage"))
        verify(find("selectAnItem").visible)
    }

    // "recent" (a bill of 42, the first row) and "old", seven months back,
    // with the calculator's bill at 1 and the history open.
    function recentAndOld() {
        UserSettings.bill = 10
        saveBill("old")
        UserSettings.bill = 42
        saveBill("recent")
        const old = new Date()
        old.setMonth(old.getMonth() - 7)
        StoreProbe.backdate(screen.viewContext, "old", old)
        UserSettings.bill = 1
        openHistory()
        compare(descriptions(), ["recent", "old"])
    }

    readonly property var untouched: ({ refs: ["old", "recent"], bill: 1, closes: false })
    // What each dialog's buttons do to recentAndOld().
    readonly property var historyDialogs: [
        { dialog: "renameDialog", opener: "pencilButton", onPage: true, buttons: [
            { button: "renameButton", outcome: { refs: ["a b", "old"], bill: 1, closes: false } },
            { button: "cancelRenameButton", outcome: untouched }] },
        { dialog: "useConfirmation", opener: "useButton", onPage: true, buttons: [
            { button: "useConfirmationButton", outcome: { refs: ["old", "recent"], bill: 42, closes: true } }] },
        { dialog: "deleteOldConfirmation", opener: "deleteOldButton", onPage: false, buttons: [
            { button: "deleteOldConfirmationButton", outcome: { refs: ["recent"], bill: 1, closes: false } }] },
        { dialog: "deleteAllConfirmation", opener: "deleteAllButton", onPage: false, buttons: [
            { button: "deleteAllConfirmationButton", outcome: { refs: [], bill: 1, closes: false } }] },
    ]

    // Opened as a user opens it; in "Rename", "a b" is typed over the name,
    // Space typing its blank.
    function openHistoryDialog(data) {
        if (data.onPage)
            openFirstBill()
        const dialog = openDialog(data.opener, data.dialog)
        if (data.dialog === "renameDialog") {
            const field = find("renameField", dialog)
            tryVerify(() => field.activeFocus)
            wait(0) // the select-all that follows the focus
            keyClick("a")
            keyClick(Qt.Key_Space)
            keyClick("b")
            compare(field.text, "a b")
        }
        return dialog
    }

    function checkOutcome(dialog, outcome) {
        tryVerify(() => !dialog.visible)
        const refs = () => StoreProbe.refs(screen.viewContext)
        // "Delete old" runs after the current event.
        for (let i = 0; i < 20 && JSON.stringify(refs()) !== JSON.stringify(outcome.refs); ++i)
            wait(50)
        compare(refs(), outcome.refs)
        verify(!StoreProbe.hasChanges(screen.viewContext))
        compare(UserSettings.bill, outcome.bill)
        compare(!findChild(screen, "historyScreen"), outcome.closes, "the history closes")
    }

    // Tab to each button, then Enter, Return or Space: that button acts.
    function test_dialogButtonsByKeyboard_data() {
        const rows = []
        for (const d of historyDialogs) {
            for (const b of d.buttons) {
                for (const k of keys)
                    rows.push(Object.assign({ tag: b.button + ", " + k.tag, key: k.key }, d, b))
            }
        }
        return rows
    }

    function test_dialogButtonsByKeyboard(data) {
        recentAndOld()
        const dialog = openHistoryDialog(data)
        tabTo(find(data.button, dialog))
        keyClick(data.key)
        checkOutcome(dialog, data.outcome)
    }

    // As the dialog opens (a confirmation's default button focused, no
    // button in "Rename"): Enter and Return press the default button (the
    // first of each dialog), Escape closes without an action.
    function test_dialogDefaultAndEscape_data() {
        const rows = []
        for (const d of historyDialogs) {
            for (const k of keys.filter(k => k.key !== Qt.Key_Space))
                rows.push(Object.assign({ tag: d.dialog + ", " + k.tag, key: k.key, outcome: d.buttons[0].outcome }, d))
            rows.push(Object.assign({ tag: d.dialog + ", Escape", key: Qt.Key_Escape, outcome: untouched }, d))
        }
        return rows
    }

    function test_dialogDefaultAndEscape(data) {
        recentAndOld()
        const dialog = openHistoryDialog(data)
        for (const b of data.buttons)
            compare(find(b.button, dialog).activeFocus, data.dialog !== "renameDialog" && b === data.buttons[0], b.button)
        keyClick(data.key)
        checkOutcome(dialog, data.outcome)
    }

    // The names of the items that count presses of Tab give the focus to.
    function tabbedNames(count) {
        const seen = new Set()
        for (let i = 0; i < count; ++i) {
            keyClick(Qt.Key_Tab)
            const item = root.Window.activeFocusItem
            if (item && item.objectName)
                seen.add(item.objectName)
        }
        return seen
    }

    function test_tabReachesTheControls() {
        saveBill("tab")
        openHistory()
        const seen = tabbedNames(12)
        // The list takes the focus through its current row.
        verify(seen.has("historyListView") || seen.has("historyRow0"), "the list is reached by Tab")
        for (const name of ["doneButton", "editButton", "shareTotalButton", "deleteOldButton", "deleteAllButton"])
            verify(seen.has(name), name + " is reached by Tab: " + Array.from(seen))

        mouseClick(find("editButton"))
        verify(tabbedNames(8).has("rowDeleteButton"), "a row's delete control is reached by Tab")
        mouseClick(find("editButton"))

        openFirstBill()
        const onPage = tabbedNames(6)
        for (const name of ["backButton", "pencilButton", "useButton"])
            verify(onPage.has(name), name + " is reached by Tab: " + Array.from(onPage))
    }
}
}
