import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// The calculator screen, driven through its own controls.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        width: 500
        height: 800
    }

    // Another text field of the app, outside the calculator.
    TextField {
        id: otherField
        y: 900
        text: "elsewhere"
    }

TestCase {
    id: tc
    name: "Calculator"
    when: windowShown

    Component {
        id: screenComponent
        CalculatorScreen {
            width: 500
            height: 800
        }
    }

    SignalSpy {
        id: settingsWrites
        target: UserSettings
        signalName: "objectWillChange"
    }

    function find(name, root) {
        const item = findChild(root || screen, name)
        verify(item, "no item " + name)
        return item
    }

    function text(name, root) { return find(name, root).text }

    function init() {
        find("billField").focus = false
        UserSettings.serviceGood = 5
        UserSettings.serviceExcellent = 10
        UserSettings.showCurrency = false
        UserSettings.highlightSums = true
        UserSettings.tipFromEveryone = false
        UserSettings.roundTip = false
        UserSettings.roundShare = false
        UserSettings.bill = 0
        UserSettings.people = 2
        UserSettings.service = Constants.segServiceGood
        settingsWrites.clear()
    }

    // Clicks into the bill field, which selects its text, and types.
    function typeIntoBill(keys) {
        const field = find("billField")
        mouseClick(field)
        tryCompare(field, "selectedText", field.text)
        for (const key of keys)
            keyClick(key)
    }

    function setPeople(count) {
        while (Number(text("peopleCount")) < count)
            mouseClick(find("plusButton"))
        while (Number(text("peopleCount")) > count)
            mouseClick(find("minusButton"))
        compare(text("peopleCount"), String(count))
    }

    function pickService(level) {
        mouseClick(find(["servicePoor", "serviceGood", "serviceExcellent"][level]))
    }

    function setSwitch(row, on) {
        const toggle = find(row + "Switch")
        if (toggle.checked !== on)
            mouseClick(toggle)
        compare(toggle.checked, on)
    }

    function test_workedExamples_data() {
        const none = { everyone: false, roundTip: false, roundShare: false }
        const row = (tag, bill, people, service, switches, total, share, tip, bracket, percent) =>
            Object.assign({ tag, bill, people, service, total, share, tip, bracket, percent }, none, switches)
        return [
            row("60 / 3 good", "60", 3, 1, {}, "63", "21", "3", ""),
            row("60 / 3 good, everyone pays", "60", 3, 1, { everyone: true }, "69", "23", "9", "(3.00 x 3)"),
            row("47.50 / 4 excellent", "47.50", 4, 2, {}, "52.25", "13.06", "4.75", ""),
            row("47.50 / 4 round up tip", "47.50", 4, 2, { roundTip: true }, "52.5", "13.12", "5", ""),
            row("47.50 / 4 round up share", "47.50", 4, 2, { roundShare: true }, "56", "14", "4.75", ""),
            row("47.50 / 4 all three", "47.50", 4, 2, { everyone: true, roundTip: true, roundShare: true },
                "68", "17", "19", "(4.75 x 4)"),
            row("100 / 3 poor", "100", 3, 0, {}, "100", "33.33", "0", ""),
            row("100 / 3 poor, round up share", "100", 3, 0, { roundShare: true }, "102", "34", "0", ""),
            row("100 / 3 poor, everyone pays", "100", 3, 0, { everyone: true }, "100", "33.33", "0", "(0.00 x 3)"),
            row("0.29 stays 0.29", "0.29", 1, 0, {}, "0.29", "0.29", "0", ""),
            row("12 % of 85 is 10.20", "85", 1, 1, {}, "95.2", "95.2", "10.2", "", 12),
            row("48.30 / 3 is 16.10", "48.30", 3, 0, {}, "48.3", "16.1", "0", ""),
            row("32.01 / 2 rounds up to 17", "32.01", 2, 0, { roundShare: true }, "34", "17", "0", ""),
        ]
    }

    function test_workedExamples(data) {
        if (data.percent !== undefined)
            UserSettings.serviceGood = data.percent
        typeIntoBill(data.bill)
        keyClick(Qt.Key_Return)
        setPeople(data.people)
        pickService(data.service)
        setSwitch("everyoneRow", data.everyone)
        setSwitch("roundTipRow", data.roundTip)
        setSwitch("roundShareRow", data.roundShare)

        compare(text("totalAmount"), data.total)
        compare(text("shareAmount"), data.share)
        compare(text("tipAmount"), data.tip)
        compare(find("tipBracket").visible, data.bracket !== "")
        if (data.bracket !== "")
            compare(text("tipBracket"), data.bracket)
        compare(find("tipMarker").visible, data.roundTip)
        compare(find("shareMarker").visible, data.roundShare)
    }

    function test_switchesChangeTheCardAndBackAgain() {
        typeIntoBill("47.50")
        keyClick(Qt.Key_Return)
        setPeople(4)
        pickService(Constants.segServiceExcellent)
        compare(text("tipAmount"), "4.75")

        setSwitch("roundTipRow", true)
        compare(text("tipAmount"), "5")
        verify(find("tipMarker").visible)
        compare(UserSettings.roundTip, true)
        setSwitch("roundTipRow", false)
        compare(text("tipAmount"), "4.75")
        verify(!find("tipMarker").visible)

        setSwitch("roundShareRow", true)
        compare(text("shareAmount"), "14")
        verify(find("shareMarker").visible)
        setSwitch("roundShareRow", false)
        compare(text("shareAmount"), "13.06")

        setSwitch("everyoneRow", true)
        compare(text("tipBracket"), "(4.75 x 4)")
        compare(text("tipAmount"), "19")
        setSwitch("everyoneRow", false)
        verify(!find("tipBracket").visible)
        compare(text("totalAmount"), "52.25")
    }

    function test_switchesFollowAChangeFromElsewhere() {
        setSwitch("roundTipRow", true)
        UserSettings.roundTip = false
        compare(find("roundTipRowSwitch").checked, false)
        verify(!find("tipMarker").visible)
    }

    function test_minusStopsAtOne() {
        setPeople(2)
        mouseClick(find("minusButton"))
        compare(text("peopleCount"), "1")
        mouseClick(find("minusButton"))
        compare(text("peopleCount"), "1")
        compare(UserSettings.people, 1)
        mouseClick(find("plusButton"))
        compare(text("peopleCount"), "2")
    }

    function test_appearRaisesAHeadCountBelowOne() {
        UserSettings.bill = 60
        UserSettings.people = 0
        const other = createTemporaryObject(screenComponent, root)
        compare(UserSettings.people, 1)
        compare(text("peopleCount", other), "1")
        compare(text("shareAmount", other), "63")
    }

    function test_refusedInput_data() {
        return [
            { tag: "letter", keys: "6a0", typed: "60", bill: 60, shown: "60" },
            { tag: "second separator", keys: "1.2.3", typed: "1.23", bill: 1.23, shown: "1.23" },
            { tag: "minus sign", keys: "-5", typed: "5", bill: 5, shown: "5" },
            { tag: "third decimal", keys: "12.345", typed: "12.34", bill: 12.34, shown: "12.34" },
            { tag: "10^12", keys: "1000000000000", typed: "100000000000", bill: 1e11, shown: "100,000,000,000" },
            { tag: "only refused keys", keys: "x-", typed: "25", bill: 25, shown: "25" },
        ]
    }

    function test_refusedInput(data) {
        UserSettings.bill = 25
        typeIntoBill(data.keys)
        const field = find("billField")
        compare(field.text, data.typed)
        compare(UserSettings.bill, 25)
        keyClick(Qt.Key_Return)
        compare(UserSettings.bill, data.bill)
        compare(field.text, data.shown)
    }

    function test_misplacedGroupingIsRefusedWhenTheEditEnds_data() {
        return [
            { tag: "Enter", keys: "5,5", end: Qt.Key_Return },
            { tag: "focus loss", keys: "12,34", end: null },
        ]
    }

    function test_misplacedGroupingIsRefusedWhenTheEditEnds(data) {
        UserSettings.bill = 25
        const field = find("billField")
        typeIntoBill(data.keys)
        compare(field.text, data.keys, "an unfinished group while typing")
        if (data.end)
            keyClick(data.end)
        else
            mouseClick(find("plusButton"))
        compare(UserSettings.bill, 25)
        compare(field.text, data.keys)
        compare(field.problem, "Group the digits as in 1,234,567.89")
        compare(field.Accessible.description, field.problem)
        compare(field.ToolTip.visible, field.activeFocus)
        // Typing clears the mark; a good amount commits.
        typeIntoBill("5,500")
        compare(field.problem, "")
        keyClick(Qt.Key_Return)
        compare(UserSettings.bill, 5500)
        compare(field.text, "5,500")
    }

    function test_emptiedFieldCommitsZero() {
        UserSettings.bill = 25
        typeIntoBill("")
        keyClick(Qt.Key_Backspace)
        compare(find("billField").text, "")
        keyClick(Qt.Key_Return)
        compare(UserSettings.bill, 0)
        compare(find("billField").text, "0")
    }

    function test_focusLossCommits() {
        typeIntoBill("60")
        mouseClick(find("plusButton"))
        compare(UserSettings.bill, 60)
        compare(text("totalAmount"), "63")
    }

    function test_showingAnAmountDoesNotRoundIt() {
        UserSettings.bill = 12.345
        const field = find("billField")
        field.forceActiveFocus()
        field.focus = false
        compare(UserSettings.bill, 12.345)
    }

    function test_focusSelectsTheWholeText() {
        UserSettings.bill = 1234.5
        const field = find("billField")
        compare(field.text, "1,234.5")
        mouseClick(field)
        tryCompare(field, "selectedText", "1,234.5")
        verify(screen.view.isTextFieldFocused)

        // Taking the focus away, as opening the history does.
        screen.view.isTextFieldFocused = false
        verify(!field.activeFocus)

        // Any text field of the app, while the calculator exists.
        otherField.forceActiveFocus()
        tryCompare(otherField, "selectedText", "elsewhere")
        verify(!screen.view.isTextFieldFocused)
    }

    // Enter commits and keeps the focus; the next click starts a new edit.
    function test_clickAfterEnterSelectsTheWholeText() {
        const field = find("billField")
        typeIntoBill("48.3")
        keyClick(Qt.Key_Return)
        compare(UserSettings.bill, 48.3)
        verify(field.activeFocus)
        mouseClick(field, field.width / 2, field.height / 2)
        tryCompare(field, "selectedText", "48.3")
        keyClick("9")
        compare(field.text, "9")
        // A click during the edit places the caret, here after the "9".
        mouseClick(field, field.width - 8, field.height / 2)
        wait(0)
        compare(field.selectedText, "")
        keyClick("1")
        compare(field.text, "91")
        keyClick(Qt.Key_Return)
        compare(UserSettings.bill, 91)
    }

    // The switches end where the field, the buttons and the picker above
    // them end.
    function test_rightEdgesAlign() {
        const edge = item => Math.round(item.mapToItem(screen, item.width, 0).x)
        const field = edge(find("billField"))
        compare(edge(find("plusButton")), field)
        compare(edge(find("servicePicker")), field)
        for (const row of ["everyoneRow", "roundTipRow", "roundShareRow"]) {
            const toggle = find(row + "Switch")
            compare(edge(toggle.indicator), field, row)
            compare(edge(toggle), field, row)
        }
    }

    function test_pickingTheChosenSegmentWritesNothing() {
        pickService(Constants.segServiceGood)
        compare(settingsWrites.count, 0)
        pickService(Constants.segServiceExcellent)
        compare(settingsWrites.count, 1)
        compare(UserSettings.service, Constants.segServiceExcellent)
        compare(text("serviceName"), "Excellent")
        verify(find("serviceExcellent").checked)
        verify(!find("serviceGood").checked)
    }

    function test_pickerTakesTheArrowKeys() {
        const excellent = find("serviceExcellent")
        pickService(Constants.segServiceExcellent)
        excellent.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Left)
        compare(UserSettings.service, Constants.segServiceGood)
        keyClick(Qt.Key_Left)
        compare(UserSettings.service, Constants.segServicePoor)
        compare(text("serviceName"), "Poor")
        keyClick(Qt.Key_Space)
        compare(UserSettings.service, Constants.segServicePoor)
    }

    function test_currencySymbol() {
        UserSettings.bill = 60
        UserSettings.people = 3
        verify(!find("currencySymbol").visible)
        compare(text("totalAmount"), "63")
        UserSettings.showCurrency = true
        verify(find("currencySymbol").visible)
        compare(text("currencySymbol"), "$")
        compare(text("totalAmount"), "$63.00")
        compare(text("shareAmount"), "$21.00")
        compare(text("tipAmount"), "$3.00")
        compare(find("billField").text, "60")
    }

    // Beyond what a double tells apart to the cent; reachable with plus.
    function test_cardShowsEveryCentOfLargeAmounts() {
        UserSettings.bill = 999999999999.99
        UserSettings.people = 901
        UserSettings.service = Constants.segServiceExcellent
        UserSettings.tipFromEveryone = true
        compare(text("tipAmount"), "90,099,999,999,990.99")
        compare(text("totalAmount"), "91,099,999,999,990.98")
        compare(text("shareAmount"), "101,109,877,913.41")
    }

    function test_cardColours_data() {
        return [
            { tag: "highlighted, light", dark: false, highlight: true, top: "#d30f45", bottom: "#b80012", fg: "#ffffff", outline: 0 },
            { tag: "highlighted, dark", dark: true, highlight: true, top: "#d30f45", bottom: "#b80012", fg: "#ffffff", outline: 0 },
            { tag: "plain, light", dark: false, highlight: false, top: "#ffffff", bottom: "#ffffff", fg: "#000000", outline: 0.4 },
            { tag: "plain, dark", dark: true, highlight: false, top: "#000000", bottom: "#000000", fg: "#ffffff", outline: 0.4 },
        ]
    }

    function test_cardColours(data) {
        UserSettings.highlightSums = data.highlight
        const other = createTemporaryObject(screenComponent, root)
        other.palette.window = data.dark ? "#2a2e32" : "#eff0f1"
        const background = find("cardBackground", other)
        verify(Qt.colorEqual(background.gradient.stops[0].color, data.top), "top")
        verify(Qt.colorEqual(background.gradient.stops[1].color, data.bottom), "bottom")
        for (const name of ["totalAmount", "shareAmount", "tipAmount"])
            verify(Qt.colorEqual(find(name, other).color, data.fg), name)
        const outline = find("cardOutline", other)
        compare(outline.lineWidth, data.outline)
        if (data.outline > 0)
            verify(Qt.colorEqual(Qt.rgba(outline.border.color.r, outline.border.color.g, outline.border.color.b, 1), data.fg))
    }
}
}
