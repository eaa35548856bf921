import QtQuick
import QtTest

// A test case for screens with dialogs, driven by keyboard alone: the keys
// that press a focused button, Tab to a button, and opening a dialog by
// clicking the button that makes it.
TestCase {
    // The screen the tested items and popups are found under.
    property Item screenItem

    readonly property var keys: [
        { tag: "Enter", key: Qt.Key_Enter },
        { tag: "Return", key: Qt.Key_Return },
        { tag: "Space", key: Qt.Key_Space },
    ]

    function find(name, parent) {
        const item = findChild(parent || screenItem, name)
        verify(item, "no item " + name)
        return item
    }

    // The popup, once it is open.
    function shown(name) {
        tryVerify(() => { const p = findChild(screenItem, name); return p && p.opened }, 2000, "not shown: " + name)
        return findChild(screenItem, name)
    }

    function openDialog(opener, name) {
        mouseClick(find(opener))
        return shown(name)
    }

    // Tabs until the button has the focus by keyboard, in a dialog or
    // across the screen; fails when it never gets it.
    function tabTo(button) {
        const reached = () => button.activeFocus && button.visualFocus !== false
        for (let i = 0; i < 24 && !reached(); ++i)
            keyClick(Qt.Key_Tab)
        verify(reached(), "Tab never reaches " + button.objectName)
    }

    // A dialog, or a sheet by its page, anywhere in the window (the share
    // sheet is made over the window's content); null once it is closed.
    function openPopup(name) {
        const p = findChild(screenItem.Window.window.contentItem, name)
        return p && (p.opened || (p.sheet && p.sheet.opened)) ? p : null
    }

    // The focus is back on the opener once its popup has closed (by
    // close(popup)), with its focus frame when it was reached by keyboard,
    // so that Space opens the popup again.
    function checkFocusComesBack(openerName, popupName, close) {
        const opener = find(openerName)
        function closeAndCheck(framed) {
            tryVerify(() => openPopup(popupName), 2000, "not shown: " + popupName)
            close(openPopup(popupName))
            tryVerify(() => !openPopup(popupName), 2000, "not closed: " + popupName)
            verify(opener.activeFocus, "the focus is back on " + openerName)
            compare(opener.visualFocus, framed, "the focus frame shows when reached by keyboard")
        }
        mouseClick(opener)
        closeAndCheck(false)
        // Away and back by keyboard.
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Backtab)
        verify(opener.activeFocus && opener.visualFocus)
        for (let round = 0; round < 2; ++round) {
            keyClick(Qt.Key_Space)
            closeAndCheck(true)
        }
    }

    // How a test closes a popup: "Escape", or "click", "enter" (Tab to it,
    // then Return) or "space" (Tab to it, then Space) and a button's name.
    function closer(how) {
        const [way, name] = how.split(" ")
        return popup => {
            if (way === "Escape") {
                keyClick(Qt.Key_Escape)
                return
            }
            const button = find(name, popup)
            if (way === "click") {
                mouseClick(button)
                return
            }
            tabTo(button)
            keyClick(way === "enter" ? Qt.Key_Return : Qt.Key_Space)
        }
    }
}
