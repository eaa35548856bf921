import QtQuick
import QtQuick.Controls
import QtTest

// The window that tells why the app cannot start: the message, the store's
// file, and Quit by click, Enter or Escape.
Item {
    id: root
    width: 200
    height: 200

    TestCase {
        name: "StartupFailure"
        when: windowShown

        readonly property var component: Qt.createComponent("qrc:/Varnel/StartupFailureWindow.qml")
        readonly property string message: "Unresolved error Error Domain=VarnelObjectStoreErrorDomain Code=1 \"The store file cannot be opened.\""

        function createWindow() {
            compare(component.status, Component.Ready, component.errorString())
            const window = createTemporaryObject(component, null,
                                                 {message: message, storePath: "/home/u/.local/share/Varnel/Varnel.sqlite"})
            verify(window !== null)
            tryVerify(() => window.visible && window.active)
            return window
        }

        function test_showsTheMessageAndTheStore() {
            const window = createWindow()
            compare(findChild(window.contentItem, "failureMessage").text, message)
            compare(findChild(window.contentItem, "failureStorePath").text,
                    "Store: /home/u/.local/share/Varnel/Varnel.sqlite")
            const quit = findChild(window.contentItem, "failureQuitButton")
            compare(quit.text, "Quit")
            verify(quit.activeFocus)
        }

        function test_quitByClick() {
            const window = createWindow()
            mouseClick(findChild(window.contentItem, "failureQuitButton"))
            tryVerify(() => !window.visible)
        }

        function test_quitByEnter() {
            const window = createWindow()
            keyClick(Qt.Key_Return)
            tryVerify(() => !window.visible)
        }

        function test_quitByTabThenEnter() {
            const window = createWindow()
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            tryVerify(() => findChild(window.contentItem, "failureQuitButton").activeFocus)
            keyClick(Qt.Key_Enter)
            tryVerify(() => !window.visible)
        }

        function test_quitByEscape() {
            const window = createWindow()
            keyClick(Qt.Key_Escape)
            tryVerify(() => !window.visible)
        }
    }
}
