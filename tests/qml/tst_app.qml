import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// The app's window as Main.qml makes it. In this runner the test's own view
// is the app's first window, so the theme lands there, and the window of
// Main.qml, being the second, must keep the desktop's palette.
Item {
    id: root
    width: 200
    height: 200

    TestCase {
        id: testCase
        name: "App"
        when: windowShown

        readonly property var mainComponent: Qt.createComponent("qrc:/Varnel/Main.qml")
        property color systemWindow
        property color systemText

        function lightness(colour) {
            return Qt.color(colour).hslLightness
        }

        function createMainWindow(properties) {
            compare(mainComponent.status, Component.Ready, mainComponent.errorString())
            const window = createTemporaryObject(mainComponent, null, properties || {})
            verify(window !== null)
            tryVerify(() => window.visible)
            // Keys go to the active window.
            window.requestActivate()
            tryVerify(() => window.active)
            return window
        }

        function initTestCase() {
            const first = root.Window.window
            systemWindow = first.palette.window
            systemText = first.palette.windowText
        }

        function cleanup() {
            UserSettings.theme = 0
            Qt.styleHints.useHoverEffects = false
        }

        function test_window_title_and_help_menu() {
            const window = createMainWindow()
            compare(window.title, "Varnel")
            const bar = window.menuBar
            compare(bar.count, 1)
            const help = bar.menuAt(0)
            compare(help.title, "&Help")
            // Its item is made when the menu first opens.
            mouseClick(bar.itemAt(0))
            tryCompare(help, "opened", true)
            compare(help.count, 1)
            compare(help.itemAt(0).text, "Help on website")
            compare(help.itemAt(0).icon.name, "help-contents")
            help.close()
            // Opened again, it keeps its one item.
            mouseClick(bar.itemAt(0))
            tryCompare(help, "opened", true)
            compare(help.count, 1)
            help.close()
            verify(findChild(window.contentItem, "calculatorScreen") !== null)
            // The store's working context, handed down to the screens.
            verify(VarnelApp.viewContext !== null)
        }

        // The Help menu opened by the pointer, by its mnemonic and by F10;
        // with hover effects on, as on a desktop. Escape closes it with the
        // pointer where it was, and leaves "Help" as before: unhighlighted,
        // opened again by one click.
        function test_help_menu_opens_and_escape_leaves_help_unhighlighted_data() {
            return [
                { tag: "click", key: 0 },
                { tag: "Alt+H", key: Qt.Key_H, modifiers: Qt.AltModifier },
                { tag: "F10", key: Qt.Key_F10, modifiers: Qt.NoModifier },
            ]
        }

        function test_help_menu_opens_and_escape_leaves_help_unhighlighted(data) {
            Qt.styleHints.useHoverEffects = true
            const window = createMainWindow()
            const title = window.menuBar.itemAt(0)
            const help = window.menuBar.menuAt(0)
            verify(title.hoverEnabled)
            for (let round = 0; round < 2; ++round) {
                if (data.key) {
                    keyClick(data.key, data.modifiers)
                } else {
                    mouseMove(title)
                    mouseClick(title)
                }
                tryCompare(help, "opened", true)
                verify(title.highlighted, "highlighted while open")
                keyClick(Qt.Key_Escape)
                tryCompare(help, "visible", false)
                mouseMove(window.contentItem, window.contentItem.width / 2, window.contentItem.height / 2)
                verify(!title.highlighted, "not highlighted once closed")
            }
            mouseClick(title)
            tryCompare(help, "opened", true, 1000, "one click opens it")
            keyClick(Qt.Key_Escape)
            tryCompare(help, "visible", false)
        }

        // The window on each screen of the run: CTest runs this file on the
        // default screen and on a laptop's 1366x768 beside a 1400x1100 one.
        function test_window_fits_its_screen_data() {
            const screens = Qt.application.screens
            const rows = []
            for (let i = 0; i < screens.length; ++i)
                rows.push({ tag: screens[i].width + "x" + screens[i].height, index: i })
            return rows
        }

        function test_window_fits_its_screen(data) {
            const screens = Qt.application.screens
            const screen = screens[data.index]
            // Placed on the screen before it is first sized.
            const window = createMainWindow({ screen: screen, x: screen.virtualX + 20, y: screen.virtualY + 20 })
            compare(window.screen.name, screen.name)
            // Room kept for a title bar and the window's frame.
            const titleBar = 68
            const verifyFits = (on) => {
                compare(window.minimumWidth, 500)
                if (on.height - titleBar >= 800) {
                    compare(window.minimumHeight, 800, "all of it where there is room")
                } else {
                    verify(window.minimumHeight + titleBar <= on.height,
                           "minimum " + window.minimumHeight + " on " + on.height)
                    verify(window.minimumHeight >= on.height - 2 * titleBar, "only as low as needed")
                }
            }
            verifyFits(screen)
            compare(window.width, 500)
            compare(window.height, window.minimumHeight, "opens at its minimum size")

            // History and Save at the foot of the window, and History works.
            for (const name of ["historyButton", "saveButton"]) {
                const button = findChild(window.contentItem, name)
                verify(button !== null, name)
                const foot = button.mapToItem(null, 0, button.height).y
                verify(foot <= window.height, name + " ends at " + foot + " of " + window.height)
            }
            const calculator = findChild(window.contentItem, "calculatorScreen")
            mouseClick(findChild(calculator, "historyButton"))
            tryVerify(() => findChild(calculator, "historyScreen") && calculator.view.showHistory)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !findChild(calculator, "historyScreen"))

            // Moved to each other screen, it asks for what fits there.
            for (let i = 0; i < screens.length; ++i) {
                window.screen = screens[i]
                verifyFits(screens[i])
            }
        }

        function test_theme_2_makes_the_first_window_dark_and_0_follows_the_system() {
            const first = root.Window.window
            // Stored before the window's content is first shown: its appear
            // action applies it.
            UserSettings.theme = 2
            const window = createMainWindow()
            tryVerify(() => lightness(first.palette.window) < 0.25)
            verify(lightness(first.palette.windowText) > 0.8)
            verify(lightness(first.palette.base) < 0.25)
            verify(lightness(first.palette.buttonText) > 0.8)
            verify(Qt.colorEqual(window.palette.window, systemWindow), "only the first window is styled")

            // The change handler re-applies each new value at once.
            UserSettings.theme = 0
            verify(Qt.colorEqual(first.palette.window, systemWindow))
            verify(Qt.colorEqual(first.palette.windowText, systemText))

            UserSettings.theme = 1
            verify(lightness(first.palette.window) > 0.85)
            verify(lightness(first.palette.windowText) < 0.2)

            for (const other of [3, -1]) {
                UserSettings.theme = 2
                UserSettings.theme = other
                verify(Qt.colorEqual(first.palette.window, systemWindow), "theme " + other)
            }
        }
    }
}
