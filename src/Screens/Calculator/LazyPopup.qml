import QtQuick
import QtQuick.Templates as T

// A popup that is made only when it is first shown: start-up then builds no
// dialog the user has not asked for. It opens and closes with `shown`.
QtObject {
    required property Component popup
    // The item the popup is attached to.
    required property Item anchor
    property bool shown: false
    property T.Popup instance: null

    onShownChanged: {
        if (shown && !instance)
            instance = popup.createObject(anchor)
        if (!instance)
            return
        if (shown)
            instance.open()
        else
            instance.close()
    }
}
