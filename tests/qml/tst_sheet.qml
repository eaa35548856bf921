import QtQuick
import QtQuick.Controls
import QtTest
import Varnel

// The sheet presenter: a page made afresh at each opening, closed by the
// page itself or by Escape, and the owner told of every closing.
Item {
    id: root
    width: 500
    height: 800

    property bool presented: false
    property int closings: 0
    property int clicksUnder: 0

    // What lies under the sheet's and the alert's buttons.
    Button {
        objectName: "underButton"
        anchors.fill: parent
        onClicked: root.clicksUnder += 1
    }

    OkAlert {
        id: alert
        objectName: "alert"
        title: "An alert"
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    }

    Sheet {
        id: sheet
        anchor: root
        shown: root.presented
        onClosed: {
            root.presented = false
            root.closings += 1
        }
        page: Component {
            Item {
                property Popup sheet
                property int counter: 0
                objectName: "sheetPage"
                Button {
                    objectName: "sheetDone"
                    text: "Done"
                    onClicked: parent.sheet.close()
                }
            }
        }
    }

    Utilities { id: utilities }

    TestCase {
        name: "Sheet"
        when: windowShown

        function page() { return sheet.instance ? sheet.instance.contentItem : null }

        function open() {
            root.presented = true
            tryVerify(() => sheet.instance && sheet.instance.opened)
        }

        function init() { root.closings = 0 }

        function test_freshStateAtEachOpening() {
            open()
            verify(page().parent !== root, "drawn in the popup, not under its anchor")
            page().counter = 5
            mouseClick(findChild(page(), "sheetDone"))
            tryVerify(() => sheet.instance === null)
            compare(root.presented, false)
            compare(root.closings, 1)
            tryVerify(() => findChild(root, "sheetPage") === null, 1000, "the page goes with the sheet")
            open()
            compare(page().counter, 0)
            root.presented = false
            tryVerify(() => sheet.instance === null)
            compare(root.closings, 2)
        }

        function test_pageTakesTheWindowsPaletteAndItsChanges() {
            const window = root.Window.window
            UserSettings.theme = 1
            utilities.overrideDisplayMode()
            open()
            verify(Qt.colorEqual(page().palette.window, window.palette.window))
            UserSettings.theme = 2
            utilities.overrideDisplayMode()
            verify(Qt.color(window.palette.window).hslLightness < 0.25)
            verify(Qt.colorEqual(page().palette.window, window.palette.window))
            UserSettings.theme = 0
            utilities.overrideDisplayMode()
            root.presented = false
            tryVerify(() => sheet.instance === null)
        }

        function test_escapeCloses() {
            open()
            keyClick(Qt.Key_Escape)
            tryVerify(() => sheet.instance === null)
            compare(root.presented, false)
            compare(root.closings, 1)
        }

        // The second click of a double-click that closes a sheet or an
        // alert never reaches what lay under it.
        function test_doubleClickThatClosesStaysWithThePopup_data() {
            return [
                { tag: "sheet's Done", popup: "sheet", at: () => findChild(page(), "sheetDone") },
                { tag: "alert's last button", popup: "alert", at: () => findChild(alert, "alertOkButton") },
                { tag: "press outside an alert", popup: "alert", at: () => findChild(root, "underButton"), x: 5, y: 5 },
            ]
        }

        function test_doubleClickThatClosesStaysWithThePopup(data) {
            root.clicksUnder = 0
            const isOpen = data.popup === "sheet" ? () => sheet.instance !== null : () => alert.visible
            if (data.popup === "sheet")
                open()
            else
                alert.open()
            tryVerify(isOpen)
            const item = data.at()
            // At a point of the window: the button moves as its popup closes.
            const at = item.mapToItem(root, data.x === undefined ? item.width / 2 : data.x,
                                      data.y === undefined ? item.height / 2 : data.y)
            mouseDoubleClickSequence(root, at.x, at.y)
            tryVerify(() => !isOpen())
            wait(50)
            compare(root.clicksUnder, 0)
        }
    }
}
