import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// A bill typed into the real field, and the amounts the card and the copied
// summary show for it. CTest runs this file in en_US and de_DE: in de_DE the
// groups must not be parted by the decimal comma.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        width: 500
        height: 800
    }

    // Reads the clipboard the way a user's paste would; a TextInput, since
    // a TextEdit's text turns the no-break spaces into blanks.
    TextInput {
        id: pasteTarget
        y: 900
    }

TestCase {
    id: tc
    name: "CalculatorAmounts"
    when: windowShown

    // 1234.56 between two at 5%: tip 61.72, total 1296.28, share 648.14.
    readonly property var expected: ({
        "en_US": {
            typed: "1234.56", field: "1,234.56",
            currency: ["$1,234.56", "$61.72", "$1,296.28", "$648.14"],
            plain: ["1,234.56", "61.72", "1,296.28", "648.14"]
        },
        "de_DE": {
            typed: "1234,56", field: "1.234,56",
            currency: ["1.234,56\u00a0€", "61,72\u00a0€", "1.296,28\u00a0€", "648,14\u00a0€"],
            plain: ["1.234,56", "61,72", "1.296,28", "648,14"]
        }
    })

    function find(name, parent) {
        const item = findChild(parent || screen, name)
        verify(item, "no item " + name)
        return item
    }

    function clipboardText() {
        pasteTarget.clear()
        pasteTarget.paste()
        return pasteTarget.text
    }

    function summary(bill, tip, total, share) {
        return "Based on 2 people dining.\n"
            + "The bill came to " + bill + "\n"
            + "Service was Good, tip given " + tip + "\n"
            + "\n"
            + "Grand total to pay " + total + "\n"
            + "Everyone pays " + share + "\n"
            + "\n"
            + "\n"
            + "The tip is calculated as 5% of " + bill
    }

    function init() {
        UserSettings.serviceGood = 5
        UserSettings.tipFromEveryone = false
        UserSettings.roundTip = false
        UserSettings.roundShare = false
        UserSettings.bill = 0
        UserSettings.people = 2
        UserSettings.service = Constants.segServiceGood
    }

    function cleanup() {
        const alert = findChild(screen, "copiedAlert")
        if (alert)
            alert.close()
        tryVerify(() => !alert || !alert.visible)
    }

    function test_theCardAndTheSummaryReadAsTheBillField_data() {
        return [{ tag: "currency", currency: true }, { tag: "plain", currency: false }]
    }

    function test_theCardAndTheSummaryReadAsTheBillField(data) {
        const texts = expected[Qt.locale().name]
        verify(texts, "no texts for the locale " + Qt.locale().name)
        UserSettings.showCurrency = data.currency

        const field = find("billField")
        mouseClick(field)
        tryCompare(field, "selectedText", field.text)
        for (const c of texts.typed)
            keyClick(c)
        keyClick(Qt.Key_Return)
        compare(field.text, texts.field)
        // The amount itself is kept as the number typed.
        compare(UserSettings.bill, 1234.56)

        const [bill, tip, total, share] = data.currency ? texts.currency : texts.plain
        tryCompare(find("totalAmount"), "text", total)
        compare(find("shareAmount").text, share)
        compare(find("tipAmount").text, tip)

        pasteTarget.text = "old"
        mouseClick(find("copyButton"))
        compare(clipboardText(), summary(bill, tip, total, share))
    }
}
}
