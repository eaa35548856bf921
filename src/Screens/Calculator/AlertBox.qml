import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// A modal alert over the window: a title that wraps, an optional message,
// whatever the alert adds below it, and its buttons in the footer. Enter
// and Space click the button that has the focus; Enter with no button
// focused clicks the default button; Escape closes the alert without an
// action. Once closed, it gives the focus back to the control that opened
// it, and the second click of a double-click that closed it goes nowhere.
Dialog {
    id: alert

    property string message
    // Clicked by Enter; none: Enter does nothing.
    property Item defaultButton: null
    // The button that shows the focus as the alert opens; none: no button
    // has it. An alert with a field gives the focus on to the field.
    property Item firstFocus: defaultButton
    // The control that opened the alert; none: the item that had the focus.
    property Item opener: null
    // The buttons, left to right.
    property alias buttons: buttonRow.data
    // Further content below the message.
    default property alias body: column.data

    readonly property OpenerFocus openerFocus: OpenerFocus {}
    readonly property ClickThroughGuard clickGuard: ClickThroughGuard {}

    modal: true
    focus: true
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Rectangle { id: dim; color: Constants.dimming(dim.palette.window.hslLightness < 0.5) }
    padding: 16
    // Each opening starts from the same focus, so that Enter never clicks
    // the button an earlier opening left the focus on.
    onAboutToShow: {
        openerFocus.take(opener, parent ? parent.Window.window : null)
        column.focus = true
    }
    onOpened: if (firstFocus) firstFocus.forceActiveFocus(Qt.TabFocusReason)
    onClosed: {
        clickGuard.popupClosed()
        openerFocus.giveBack()
    }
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

    // Made with the alert: its padding and focus read it, and the alert's body goes into it.
    contentItem: ColumnLayout { // qmllint disable deferred-property-id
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

    // The button with the focus, found through the buttons themselves: a
    // popup's own attached Window does not see the focus inside it.
    function focusedButton() {
        for (let i = 0; i < buttonRow.children.length; ++i) {
            const child = buttonRow.children[i]
            if (child.activeFocus && typeof child.clicked === "function")
                return child
        }
        return null
    }

    // Space on a focused button is the button's own; Enter comes here.
    function pressDefault(event) {
        const button = focusedButton() || defaultButton
        if (!button || !button.enabled)
            return
        event.accepted = true
        button.clicked()
    }
}
