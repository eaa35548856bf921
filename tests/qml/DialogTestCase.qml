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

    // Tabs until the button has the focus; fails when it never gets it.
    function tabTo(button) {
        for (let i = 0; i < 6 && !button.activeFocus; ++i)
            keyClick(Qt.Key_Tab)
        verify(button.activeFocus, "Tab never reaches " + button.objectName)
    }
}
