import QtQuick

// An alert that is made only when it is first shown: start-up then builds no
// dialog the user has not asked for. It opens and closes with `shown`.
QtObject {
    required property Component popup
    // The item the alert is attached to, which has the focus back after it.
    required property Item anchor
    property bool shown: false
    property AlertBox instance: null

    onShownChanged: {
        if (shown && !instance)
            instance = popup.createObject(anchor, { opener: anchor })
        if (!instance)
            return
        if (shown)
            instance.open()
        else
            instance.close()
    }
}
