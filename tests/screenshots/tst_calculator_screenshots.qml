import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// Renders the calculator in light and in dark, with the card highlighted and
// plain, to PNG files in the working folder.
TestCase {
    id: shots
    name: "CalculatorScreenshots"
    when: windowShown

    // The light and dark palettes of the theme switch.
    readonly property var lightColors: ({
        window: "#eff0f1", windowText: "#232627", base: "#ffffff", alternateBase: "#f7f7f7",
        text: "#232627", placeholderText: "#7f8385", button: "#fcfcfc", buttonText: "#232627",
        brightText: "#ffffff", light: "#ffffff", midlight: "#f4f5f5", mid: "#b8bcbf",
        dark: "#9fa3a6", shadow: "#474a4c", highlight: "#3daee9", highlightedText: "#fcfcfc"
    })
    readonly property var darkColors: ({
        window: "#2a2e32", windowText: "#fcfcfc", base: "#1b1e20", alternateBase: "#232629",
        text: "#fcfcfc", placeholderText: "#8c9196", button: "#31363b", buttonText: "#fcfcfc",
        brightText: "#ffffff", light: "#474d54", midlight: "#3a3f45", mid: "#25292c",
        dark: "#1b1e20", shadow: "#0a0b0c", highlight: "#3daee9", highlightedText: "#fcfcfc"
    })

    Component {
        id: windowComponent
        ApplicationWindow {
            width: 500
            height: 800
            visible: true
            property alias page: page
            Rectangle {
                id: page
                anchors.fill: parent
                color: palette.window
                CalculatorScreen {}
            }
        }
    }

    // Optionally clicks one button of the screen first, to show what it opens.
    function shoot(colors, highlight, file, buttonName) {
        UserSettings.highlightSums = highlight
        const window = createTemporaryObject(windowComponent, shots)
        for (const role in colors) {
            window.palette.active[role] = colors[role]
            window.palette.inactive[role] = colors[role]
        }
        waitForRendering(window.page)
        if (buttonName) {
            const button = findChild(window.page, buttonName)
            verify(button, buttonName)
            mouseClick(button)
        }
        wait(300)
        // The window's root item holds the page and the overlay of its popups.
        let saved = false
        window.page.parent.parent.grabToImage(result => saved = result.saveToFile(file))
        tryVerify(() => saved, 5000, "could not write " + file)
        console.log("wrote " + file)
    }

    function test_screenshots() {
        UserSettings.bill = 47.5
        UserSettings.people = 4
        UserSettings.service = Constants.segServiceExcellent
        UserSettings.tipFromEveryone = true
        UserSettings.roundTip = true
        UserSettings.roundShare = false
        shoot(lightColors, true, "calculator-light.png")
        shoot(darkColors, true, "calculator-dark.png")
        shoot(lightColors, false, "calculator-light-plain.png")
        shoot(darkColors, false, "calculator-dark-plain.png")
        shoot(lightColors, true, "save-dialog-light.png", "saveButton")
        shoot(darkColors, true, "save-dialog-dark.png", "saveButton")
        shoot(lightColors, true, "clear-confirmation-light.png", "clearButton")
        shoot(darkColors, true, "share-sheet-dark.png", "shareButton")
        shoot(lightColors, true, "share-sheet-light.png", "shareButton")
    }
}
