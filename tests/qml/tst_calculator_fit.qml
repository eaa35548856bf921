import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// At the window's minimum size and the bill field's upper limit, every text
// of the bill row and the result card shows whole in its place. CTest runs
// this file in en_US, de_DE, fr_FR and hi_IN.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        width: 500
        height: 800
    }

TestCase {
    id: tc
    name: "CalculatorFit"
    when: windowShown

    readonly property string largest: Formatting.numberFormatterDouble.string(999999999999.99)

    function find(name) {
        const item = findChild(screen, name)
        verify(item, "no item " + name)
        return item
    }

    function init() {
        find("billField").focus = false
        UserSettings.serviceGood = 5
        UserSettings.serviceExcellent = 100
        UserSettings.highlightSums = true
        UserSettings.roundTip = false
        UserSettings.roundShare = false
        UserSettings.bill = 0
        UserSettings.people = 2
        UserSettings.service = Constants.segServiceGood
    }

    // Whole: the text no wider than the item, the item inside its row and
    // the card, the card inside the window.
    function verifyWhole(item, place) {
        const inner = item.width - (item.leftPadding || 0) - (item.rightPadding || 0)
        verify(item.contentWidth <= inner + 0.5,
               item.objectName + " \"" + item.text + "\": text " + item.contentWidth + " wider than " + inner)
        const box = item.mapToItem(place, 0, 0)
        verify(box.x >= -0.5 && box.x + item.width <= place.width + 0.5,
               item.objectName + " \"" + item.text + "\" runs out of its place: " + box.x + " + " + item.width
               + " > " + place.width)
    }

    function labels(item, found) {
        found = found || []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.visible && child.text !== undefined && child.contentWidth !== undefined)
                found.push(child)
            labels(child, found)
        }
        return found
    }

    function test_theLargestBillShowsWhole_data() {
        return [
            { tag: "plain, two people", currency: false, people: 2, everyone: false, rounded: false },
            { tag: "currency, one person", currency: true, people: 1, everyone: false, rounded: false },
            { tag: "currency, everyone pays", currency: true, people: 1, everyone: true, rounded: true },
            { tag: "plain, everyone pays, rounded", currency: false, people: 3, everyone: true, rounded: true },
        ]
    }

    function test_theLargestBillShowsWhole(data) {
        UserSettings.showCurrency = data.currency
        UserSettings.people = data.people
        UserSettings.tipFromEveryone = data.everyone
        UserSettings.roundTip = data.rounded
        UserSettings.roundShare = data.rounded
        UserSettings.service = Constants.segServiceExcellent

        // Typed as a user would, then committed.
        const field = find("billField")
        mouseClick(field)
        tryCompare(field, "selectedText", field.text)
        for (const c of "999999999999.99".replace(".", Formatting.numberFormatterDouble.decimalSeparator()))
            keyClick(c)
        waitForRendering(screen)
        verifyWhole(field, screen)
        keyClick(Qt.Key_Return)
        compare(UserSettings.bill, 999999999999.99)
        compare(field.text, largest)
        waitForRendering(screen)

        verifyWhole(field, screen)
        const card = find("resultCard")
        verify(card.mapToItem(screen, card.width, 0).x <= screen.width, "the card inside the window")
        const shown = labels(card)
        verify(shown.length >= 6, "labels on the card: " + shown.length)
        for (const label of shown)
            verifyWhole(label, card)
        for (const name of ["totalAmount", "shareAmount", "tipAmount"])
            verify(find(name).text.length > 0, name)
        if (data.everyone)
            verify(find("tipBracket").text.indexOf(" x " + data.people + ")") > 0)
    }
}
}
