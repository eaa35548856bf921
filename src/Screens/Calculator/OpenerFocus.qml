import QtQuick
// Overlay, an attached type read at run time, which qmllint does not see.
import QtQuick.Controls
import QtQuick.Templates as T

// Gives the keyboard focus back to the control that opened a popup once the
// popup has closed, with the focus frame the control showed as the popup
// opened: one reached by keyboard shows it, a clicked one does not. The
// focus stays where it is while another popup holds it, and when the
// control went with the popup that held it.
QtObject {
    property Item opener: null
    property bool framed: false

    // Before the popup takes the focus. item: the control; none: the item
    // that has the focus in the window.
    function take(item, window) {
        opener = item ? item : (window ? window.activeFocusItem : null)
        // Only a control shows a focus frame.
        const control = opener as T.Control
        framed = control ? control.visualFocus : false
    }

    function giveBack() {
        const item = opener
        opener = null
        if (!item || !item.visible || !item.enabled || holdsFocusElsewhere(item))
            return
        const reason = framed ? Qt.TabFocusReason : Qt.OtherFocusReason
        item.forceActiveFocus(reason)
        // The popup may have given the focus back already, for another reason.
        const control = item as T.Control
        if (control)
            control.focusReason = reason
    }

    // An open popup has the focus and item is not in it.
    function holdsFocusElsewhere(item) {
        const popups = item.Overlay.overlay ? item.Overlay.overlay.children : []
        for (let i = 0; i < popups.length; ++i) {
            const popup = popups[i]
            if (!popup.visible || !popup.activeFocus)
                continue
            for (let p = item; p; p = p.parent) {
                if (p === popup)
                    return false
            }
            return true
        }
        return false
    }
}
