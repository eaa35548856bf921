import QtQml
import Varnel

// The share sheet as an element of a screen. While `isPresented` is true it
// shows the app's share dialog over the first window, with the text that
// `activityItem` held when the dialog was made. When the dialog closes,
// shared or cancelled, `callback` (when set) is told the activity type (empty
// on cancel), whether it completed, the returned items and the error (this
// dialog returns none of either); then `isPresented` goes back to false.
// With no window to go over, or while another sheet is open, nothing is
// shown and `isPresented` goes back to false at once. Because the element
// writes `isPresented` itself, its owner sets it (as a button inverts a Bool)
// rather than binding it.
QtObject {
    id: element

    property bool isPresented: false
    property string activityItem
    property var callback: null
    // The dialog on screen, or null.
    property ActivitySheetDialog instance: null

    readonly property Component dialog: Component {
        ActivitySheetDialog {}
    }

    // `gone`: the dialog is being destroyed with its window, not closed.
    function finish(sheet, activityType, completed, gone) {
        if (instance === sheet)
            instance = null
        if (!gone)
            sheet.destroy()
        // Cleared first: the callback may present the next sheet.
        if (ActivitySheet.sheet === sheet)
            ActivitySheet.sheet = null
        const tell = callback
        if (typeof tell === "function")
            tell(activityType, completed, null, null)
        isPresented = false
    }

    onIsPresentedChanged: {
        if (isPresented && !instance) {
            const parent = ActivitySheet.presentingItem()
            const sheet = parent ? dialog.createObject(parent, { parent: parent, shareText: activityItem }) : null
            if (!sheet) {
                isPresented = false
                return
            }
            sheet.finished.connect((activityType, completed, gone) => finish(sheet, activityType, completed, gone))
            instance = sheet
            ActivitySheet.sheet = sheet
            sheet.open()
        } else if (!isPresented && instance) {
            instance.close()
        }
    }
}
