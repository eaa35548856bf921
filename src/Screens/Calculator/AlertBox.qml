import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// A modal alert over the window: a title that wraps, an optional message,
// whatever the alert adds below it, and its buttons in the footer. Enter
// clicks the button that has the focus, else the default button; Escape
// closes the alert without an action.
Dialog {
    id: alert

    property string message
    // Clicked by Enter; none: Enter does nothing.
    property Item defaultButton: null
    // The buttons, left to right.
    property alias buttons: buttonRow.data
    // Further content below the message.
    default property alias body: column.data

    modal: true
    focus: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    closePolicy: Popup.CloseOnEscape
    padding: 16
    topPadding: column.implicitHeight > 0 ? 8 : 0
    // A title alone: no empty band between it and the buttons.
    bottomPadding: column.implicitHeight > 0 ? 16 : 0

    header: Label {
        objectName: alert.objectName + "Title"
        text: alert.title
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.bold: true
        padding: 16
        bottomPadding: 8
    }

    contentItem: ColumnLayout {
        id: column
        spacing: 12
        focus: true

        Keys.onEnterPressed: event => alert.pressDefault(event)
        Keys.onReturnPressed: event => alert.pressDefault(event)

        Label {
            objectName: alert.objectName + "Message"
            Layout.fillWidth: true
            visible: text !== ""
            text: alert.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    footer: Pane {
        padding: 16
        Keys.onEnterPressed: event => alert.pressDefault(event)
        Keys.onReturnPressed: event => alert.pressDefault(event)
        topPadding: 0
        background: null

        RowLayout {
            id: buttonRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
        }
    }

    function pressDefault(event) {
        const focused = Window.activeFocusItem
        const button = focused && focused.parent === buttonRow ? focused : defaultButton
        if (!button || !button.enabled)
            return
        event.accepted = true
        button.clicked()
    }
}
