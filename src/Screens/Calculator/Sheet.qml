pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Varnel

// A sheet: a modal page over the whole window, made afresh at each opening
// and destroyed once it has closed, so that its state starts from its first
// values every time. It opens and closes with `shown`; Escape closes it
// unless the page takes the key first (a page that goes back, say). The page
// declares `property Popup sheet`, through which it closes the sheet. Once
// closed, the sheet gives the focus back to its anchor, and the second click
// of a double-click that closed it goes nowhere.
QtObject {
    id: presenter

    required property Component page
    // The item the sheet is made under; it finds the window through it. The
    // control that opens the sheet.
    required property Item anchor
    property bool shown: false
    // The open sheet, or null.
    property Popup instance: null

    // After every closing, however it came about: the owner sets the Bool
    // that presents the sheet back to false here.
    signal closed()

    readonly property OpenerFocus openerFocus: OpenerFocus {}
    readonly property ClickThroughGuard clickGuard: ClickThroughGuard {}

    readonly property Component frame: Component {
        Popup {
            id: popup
            parent: Overlay.overlay
            x: 0
            y: 0
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            modal: true
            focus: true
            padding: 0
            closePolicy: Popup.CloseOnEscape
            onClosed: {
                presenter.instance = null
                presenter.clickGuard.popupClosed()
                presenter.openerFocus.giveBack()
                presenter.closed()
                // The page belongs to its anchor: it goes with the popup.
                popup.contentItem.destroy()
                popup.destroy()
            }
        }
    }

    onShownChanged: {
        if (shown && !instance) {
            // Before the page takes the focus.
            openerFocus.take(anchor, null)
            const popup = frame.createObject(anchor)
            const content = page.createObject(anchor, { sheet: popup })
            content.focus = true
            // The popup takes in only a page without a parent item; one left
            // under the anchor would be drawn there, behind the modal popup.
            content.parent = null
            popup.contentItem = content
            // Qt 6.4 leaves a page moved this way with the default palette,
            // deaf to the theme's later changes: it follows the popup's,
            // which follows the window's.
            content.palette = Qt.binding(() => popup.palette)
            instance = popup
            popup.open()
        } else if (!shown && instance) {
            instance.close()
        }
    }
}
