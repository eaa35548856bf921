import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// The settings sheet, opened from the calculator's top bar and driven
// through its real controls. This test's view is the app's first window, so
// the theme lands on it.
Item {
    id: root
    width: 500
    height: 800

    CalculatorScreen {
        id: screen
        anchors.fill: parent
    }

    TestCase {
        id: tc
        name: "Settings"
        when: windowShown

        readonly property var sheetControls: ["iCloudRowSwitch", "currencyRowSwitch", "highlightRowSwitch",
            "goodSlider", "excellentSlider", "themeSystem", "themeDark", "themeLight", "helpButton", "settingsDone"]

        function find(name, parent) {
            const item = findChild(parent || page(), name)
            verify(item, "no item " + name)
            return item
        }

        function page() { return findChild(screen, "settingsScreen") }

        function open() {
            verify(!page(), "the sheet is closed")
            mouseClick(findChild(screen, "settingsButton"))
            tryVerify(() => page(), 2000, "no page")
            tryVerify(() => page().sheet && page().sheet.opened, 2000, "not opened")
            return page()
        }

        function closeByDone() {
            mouseClick(find("settingsDone"))
            tryVerify(() => !page())
            verify(!screen.view.showSettings)
        }

        function lightness(colour) { return Qt.color(colour).hslLightness }

        function windowColor() { return root.Window.window.palette.window }

        // The slider's value at a point of its groove.
        function clickSlider(slider, fraction) {
            const x = slider.leftPadding + slider.handle.width / 2
                + fraction * (slider.availableWidth - slider.handle.width)
            mouseClick(slider, x, slider.height / 2)
        }

        function init() {
            UserSettings.theme = 0
            UserSettings.serviceGood = 5
            UserSettings.serviceExcellent = 10
            UserSettings.showCurrency = true
            UserSettings.highlightSums = true
            UserSettings.bill = 100
            UserSettings.people = 2
            UserSettings.service = Constants.segServiceGood
        }

        function cleanup() {
            if (page()) {
                page().sheet.close()
                tryVerify(() => !page())
            }
            UserSettings.theme = 0
        }

        function test_formTexts() {
            open()
            compare(find("settingsTitle").text, "Settings")
            verify(find("settingsTitle").font.bold)
            compare(find("settingsDone").text, "Done")
            const settingsButton = findChild(screen, "settingsButton")
            compare(settingsButton.Accessible.name, "Settings")
            compare(settingsButton.icon.name, "preferences-system-symbolic")
            verify(settingsButton.mapToItem(screen, 0, 0).x < 20, "at the leading end")

            const headers = [["generalSection", "GENERAL"], ["goodSection", "GOOD SERVICE"],
                             ["excellentSection", "EXCELLENT SERVICE"], ["themeSection", "THEME"],
                             ["aboutSection", "ABOUT"]]
            let lastY = -1
            for (const [name, text] of headers) {
                const header = find(name + "Header")
                compare(header.text, text)
                const y = header.mapToItem(page(), 0, 0).y
                verify(y > lastY, name + " in order")
                lastY = y
            }
            compare(find("goodSectionFooter").text,
                    "Specify what percentage of the bill the tip should be for a good service.")
            compare(find("excellentSectionFooter").text,
                    "Specify what percentage of the bill the tip should be for an excellent service.")
            verify(!find("generalSectionFooter").visible)
            verify(!find("themeSectionFooter").visible)

            compare(find("iCloudRow").text, "Sync with iCloud")
            compare(find("currencyRow").text, "Currency symbol $")
            compare(find("highlightRow").text, "Highlight sums")
            compare(find("goodSlider").Accessible.name, "Good")
            compare(find("excellentSlider").Accessible.name, "Excellent")
            for (const name of ["goodSlider", "excellentSlider"]) {
                compare(find(name).from, 1)
                compare(find(name).to, 100)
                compare(find(name).stepSize, 0)
            }
            compare(find("themeSystem").text, "System")
            compare(find("themeDark").text, "Dark")
            compare(find("themeLight").text, "Light")
            verify(find("themeSystem").y < find("themeDark").y && find("themeDark").y < find("themeLight").y)
            compare(find("copyright").text, GlobalModel.copyrightStr)
            compare(find("versionText").text, AppVersion.version())
            compare(find("helpButton").text, "Help")
        }

        function test_darkDarkensTheWindowAtOnceAndMovesTheCheckmark() {
            const systemColor = windowColor()
            open()
            verify(find("themeSystemCheck").visible)
            verify(!find("themeDarkCheck").visible && !find("themeLightCheck").visible)

            // Anywhere on the row, far from its text.
            const dark = find("themeDark")
            mouseClick(dark, dark.width - 40, dark.height / 2)
            compare(UserSettings.theme, 2)
            verify(lightness(windowColor()) < 0.25, "dark at once")
            verify(lightness(page().palette.window) < 0.25, "the sheet too")
            verify(find("themeDarkCheck").visible)
            verify(!find("themeSystemCheck").visible && !find("themeLightCheck").visible)

            mouseClick(find("themeLight"))
            compare(UserSettings.theme, 1)
            verify(lightness(windowColor()) > 0.85)
            verify(find("themeLightCheck").visible && !find("themeDarkCheck").visible)

            mouseClick(find("themeSystem"))
            compare(UserSettings.theme, 0)
            verify(Qt.colorEqual(windowColor(), systemColor))
            closeByDone()
            compare(UserSettings.theme, 0)
        }

        function test_fromLightToDarkTheSheetFollows() {
            UserSettings.theme = 1
            open()
            verify(find("themeLightCheck").visible)
            mouseClick(find("themeDark"))
            verify(lightness(windowColor()) < 0.25)
            verify(lightness(page().palette.window) < 0.25)
            verify(lightness(find("settingsTitle").color) > 0.8, "light text on dark")
        }

        function test_aStoredThemeOutsideTheRowsShowsNoCheckmark() {
            UserSettings.theme = 7
            open()
            for (const name of ["themeSystemCheck", "themeDarkCheck", "themeLightCheck"])
                verify(!find(name).visible, name)
            mouseClick(find("themeDark"))
            compare(UserSettings.theme, 2)
            verify(find("themeDarkCheck").visible)
        }

        function test_switchesWriteAtOnce() {
            const symbol = findChild(screen, "currencySymbol")
            verify(symbol.visible)
            open()
            const currency = find("currencyRowSwitch")
            verify(currency.checked)
            mouseClick(currency)
            compare(UserSettings.showCurrency, false)
            verify(!symbol.visible, "the calculator hides the symbol")
            mouseClick(currency)
            verify(UserSettings.showCurrency && symbol.visible)

            const highlight = find("highlightRowSwitch")
            verify(highlight.checked)
            mouseClick(highlight)
            compare(UserSettings.highlightSums, false)
            closeByDone()
            compare(UserSettings.highlightSums, false)
        }

        function test_iCloudSwitchIsStoredForTheNextOpening() {
            open()
            const icloud = find("iCloudRowSwitch")
            verify(!icloud.checked)
            mouseClick(icloud)
            verify(page().view.iCloud)
            closeByDone()
            open()
            verify(find("iCloudRowSwitch").checked, "stored on")
            mouseClick(find("iCloudRowSwitch"))
            verify(!page().view.iCloud)
            closeByDone()
            open()
            verify(!find("iCloudRowSwitch").checked, "stored off")
        }

        function test_slidersOpenAtTheStoredPercentages() {
            UserSettings.serviceGood = 0
            UserSettings.serviceExcellent = -3
            open()
            compare(find("goodSlider").value, 5)
            compare(find("goodValue").text, "5")
            compare(find("excellentSlider").value, 10)
            compare(find("excellentValue").text, "10")
            compare(UserSettings.serviceGood, 5)
            compare(UserSettings.serviceExcellent, 10)
            closeByDone()

            // Beyond the slider's range: shown and kept as stored.
            UserSettings.serviceGood = 150
            open()
            compare(find("goodValue").text, "150")
            compare(find("goodSlider").value, 100)
            compare(UserSettings.serviceGood, 150)
            closeByDone()
            compare(UserSettings.serviceGood, 150)
        }

        function test_aNewPercentageChangesTheTipWhenTheSheetCloses() {
            screen.view.calculate()
            compare(screen.view.sumTip, 5)
            open()
            const slider = find("goodSlider")
            clickSlider(slider, 0.333)
            const moved = slider.value
            verify(moved > 20 && moved < 50, "moved to " + moved)
            compare(UserSettings.serviceGood, Math.trunc(moved))
            compare(find("goodValue").text, String(Math.trunc(moved)))
            compare(screen.view.sumTip, 5, "not before closing")
            closeByDone()
            compare(screen.view.sumTip, Math.trunc(moved))
        }

        function test_sliderEndsStoreOneAndHundred() {
            open()
            const slider = find("excellentSlider")
            clickSlider(slider, 0)
            compare(UserSettings.serviceExcellent, 1)
            clickSlider(slider, 1)
            compare(UserSettings.serviceExcellent, 100)
        }

        function test_arrowKeysMoveASliderByOnePercent() {
            open()
            const slider = find("goodSlider")
            // A point between two whole percentages: the slider has no step.
            clickSlider(slider, 0.2)
            const start = slider.value
            verify(start !== Math.round(start), "continuous: " + start)
            compare(UserSettings.serviceGood, Math.trunc(start))
            verify(slider.activeFocus)
            keyClick(Qt.Key_Right)
            fuzzyCompare(slider.value, start + 1, 1e-9)
            compare(UserSettings.serviceGood, Math.trunc(start + 1))
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Left)
            fuzzyCompare(slider.value, start - 1, 1e-9)
            compare(UserSettings.serviceGood, Math.trunc(start - 1))
            keyClick(Qt.Key_Up)
            compare(UserSettings.serviceGood, Math.trunc(start))

            // No further than the ends.
            clickSlider(slider, 1)
            keyClick(Qt.Key_Right)
            compare(slider.value, 100)
            compare(UserSettings.serviceGood, 100)
        }

        function test_tabReachesEveryControlAndSpaceActs() {
            open()
            const reached = {}
            for (let i = 0; i < 3 * sheetControls.length; ++i) {
                keyClick(Qt.Key_Tab)
                for (const name of sheetControls) {
                    if (find(name).activeFocus)
                        reached[name] = true
                }
            }
            for (const name of sheetControls)
                verify(reached[name], "Tab reaches " + name)

            // A control below the fold scrolls into view when Tab reaches it.
            const help = find("helpButton")
            while (!help.activeFocus)
                keyClick(Qt.Key_Tab)
            const scroll = find("settingsScroll")
            const top = help.mapToItem(scroll, 0, 0).y
            verify(top >= 0 && top + help.height <= scroll.height, "Help in view at " + top)

            const darkRow = find("themeDark")
            darkRow.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(UserSettings.theme, 2)
            const highlight = find("highlightRowSwitch")
            highlight.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(UserSettings.highlightSums, false)
            keyClick(Qt.Key_Space)
            compare(UserSettings.highlightSums, true)
        }

        // Each control reached by Tab, then its key pressed twice: Space
        // toggles a switch and picks a theme row, as Return and Enter pick
        // one; an arrow moves a slider one percent a press, Page Up and Page
        // Down ten, Home and End to 1 and 100. A row's `start` is stored
        // before the sheet opens.
        function test_keysOnEachControlReachedByTab_data() {
            return [
                { tag: "iCloud", control: "iCloudRowSwitch", key: Qt.Key_Space, view: true, setting: "iCloud", values: [true, false] },
                { tag: "currency", control: "currencyRowSwitch", key: Qt.Key_Space, setting: "showCurrency", values: [false, true] },
                { tag: "highlight", control: "highlightRowSwitch", key: Qt.Key_Space, setting: "highlightSums", values: [false, true] },
                { tag: "good, Right", control: "goodSlider", key: Qt.Key_Right, setting: "serviceGood", values: [6, 7] },
                { tag: "good, Left", control: "goodSlider", key: Qt.Key_Left, setting: "serviceGood", values: [4, 3] },
                { tag: "excellent, Up", control: "excellentSlider", key: Qt.Key_Up, setting: "serviceExcellent", values: [11, 12] },
                { tag: "excellent, Down", control: "excellentSlider", key: Qt.Key_Down, setting: "serviceExcellent", values: [9, 8] },
                { tag: "good, Page Up", control: "goodSlider", key: Qt.Key_PageUp, setting: "serviceGood", values: [15, 25] },
                { tag: "good, Page Up to the end", control: "goodSlider", key: Qt.Key_PageUp, start: 85, setting: "serviceGood", values: [95, 100] },
                { tag: "excellent, Page Down", control: "excellentSlider", key: Qt.Key_PageDown, start: 35, setting: "serviceExcellent", values: [25, 15] },
                { tag: "excellent, Page Down to the start", control: "excellentSlider", key: Qt.Key_PageDown, setting: "serviceExcellent", values: [1, 1] },
                { tag: "good, End", control: "goodSlider", key: Qt.Key_End, setting: "serviceGood", values: [100, 100] },
                { tag: "excellent, Home", control: "excellentSlider", key: Qt.Key_Home, setting: "serviceExcellent", values: [1, 1] },
                { tag: "System", control: "themeSystem", key: Qt.Key_Space, start: 2, setting: "theme", values: [0, 0] },
                { tag: "Dark", control: "themeDark", key: Qt.Key_Space, setting: "theme", values: [2, 2] },
                { tag: "Light", control: "themeLight", key: Qt.Key_Space, setting: "theme", values: [1, 1] },
                { tag: "System, Return", control: "themeSystem", key: Qt.Key_Return, start: 1, setting: "theme", values: [0, 0] },
                { tag: "Dark, Return", control: "themeDark", key: Qt.Key_Return, setting: "theme", values: [2, 2] },
                { tag: "Light, Enter", control: "themeLight", key: Qt.Key_Enter, setting: "theme", values: [1, 1] },
            ]
        }

        function test_keysOnEachControlReachedByTab(data) {
            if (data.start !== undefined)
                UserSettings[data.setting] = data.start
            open()
            const control = find(data.control)
            for (let i = 0; i < sheetControls.length && !control.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(control.activeFocus, "Tab reaches " + data.control)
            const target = data.view ? page().view : UserSettings
            for (const value of data.values) {
                keyClick(data.key)
                compare(target[data.setting], value)
            }
        }

        function test_openingAndClosingTwiceInvertsRefreshInfoTwice() {
            const first = screen.view.refreshInfo
            open()
            compare(screen.view.refreshInfo, first, "opening changes nothing")
            closeByDone()
            compare(screen.view.refreshInfo, !first)
            open()
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page())
            compare(screen.view.refreshInfo, first)
        }

        function test_escapeClosesLikeDone() {
            open()
            // Also with a slider holding the focus.
            find("goodSlider").forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page())
            verify(!screen.view.showSettings)
        }
    }
}
