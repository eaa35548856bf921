import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// Renders the calculator and its dialogs in light and in dark to PNG files in
// the working folder. The screen fills the test runner's own window, the
// app's first window, which the theme switch styles and the share sheet goes
// over, so every shot shows what a user would see.
Pane {
    id: root
    width: 500
    height: 800
    padding: 0

    CalculatorScreen {
        id: screen
    }

    Utilities {
        id: utilities
    }

TestCase {
    id: shots
    name: "CalculatorScreenshots"
    when: windowShown

    // The theme switch: 1 light, 2 dark, on the first window.
    function useTheme(theme, highlight) {
        UserSettings.theme = theme
        UserSettings.highlightSums = highlight
        utilities.overrideDisplayMode()
        waitForRendering(root)
    }

    function grab(file) {
        wait(300)
        const image = grabImage(root)
        image.save(file)
        console.log("wrote " + file)
        return image
    }

    // Clicks the button, shoots what it opens, compares it with the screen
    // without it, and closes it again with Escape.
    function shootOpened(buttonName, file, popupName) {
        const before = grabImage(root)
        const button = findChild(screen, buttonName)
        verify(button, buttonName)
        mouseClick(button)
        if (popupName === "activitySheet")
            tryVerify(() => ActivitySheet.sheet && ActivitySheet.sheet.opened)
        const shot = grab(file)
        verify(!shot.equals(before), file + " shows the same as the screen without what " + buttonName + " opens")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !ActivitySheet.sheet)
        wait(300)
        return shot
    }

    function cleanupTestCase() {
        UserSettings.theme = 0
        utilities.overrideDisplayMode()
    }

    function test_screenshots() {
        UserSettings.bill = 47.5
        UserSettings.people = 4
        UserSettings.service = Constants.segServiceExcellent
        UserSettings.tipFromEveryone = true
        UserSettings.roundTip = true
        UserSettings.roundShare = false
        for (const [theme, name] of [[1, "light"], [2, "dark"]]) {
            useTheme(theme, false)
            grab("calculator-" + name + "-plain.png")
            useTheme(theme, true)
            grab("calculator-" + name + ".png")
            shootOpened("saveButton", "save-dialog-" + name + ".png")
            shootOpened("clearButton", "clear-confirmation-" + name + ".png")
            shootOpened("shareButton", "share-sheet-" + name + ".png", "activitySheet")

            // Share, then Save to File.
            mouseClick(findChild(screen, "shareButton"))
            tryVerify(() => ActivitySheet.sheet && ActivitySheet.sheet.opened)
            const sheetShot = grabImage(root)
            mouseClick(findChild(ActivitySheet.sheet, "saveActivity"))
            tryVerify(() => ActivitySheet.sheet.saveDialog.opened)
            verify(!grab("save-to-file-" + name + ".png").equals(sheetShot), "the save dialog shows")
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !ActivitySheet.sheet)
        }
    }
}
}
