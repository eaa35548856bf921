import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The share sheet: the text, the three activities and Cancel. It reports
// once, when it closes: the activity that was carried out, or cancellation.
AlertBox {
    id: sheet

    property string shareText
    // Set by a completed activity just before the sheet closes.
    property string chosenActivity: ""
    property string errorText: ""
    property bool mailPending: false
    property alias saveDialog: saveDialog

    // Once: when the sheet closes, or, `gone`, when it goes away with its
    // window still open, which counts as cancelled.
    signal finished(string activityType, bool completed, bool gone)
    property bool reported: false

    function complete(activityType) {
        chosenActivity = activityType
        close()
    }

    objectName: "activitySheet"
    title: qsTr("Share")
    width: Math.min(440, (parent ? parent.width : 440) - 32)

    onClosed: report(false)
    Component.onDestruction: report(true)

    function report(gone) {
        if (reported)
            return
        reported = true
        finished(gone ? "" : chosenActivity, !gone && chosenActivity !== "", gone)
    }

    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(textView.implicitHeight, 260)

        TextArea {
            id: textView
            objectName: "shareTextView"
            text: sheet.shareText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        ActivityButton {
            id: copyActivity
            objectName: "copyActivity"
            text: qsTr("Copy")
            icon.name: "edit-copy"
            onClicked: {
                ActivitySheet.copyText(sheet.shareText)
                sheet.complete("copyToPasteboard")
            }
        }
        ActivityButton {
            objectName: "mailActivity"
            text: qsTr("Mail")
            icon.name: "mail-message-new"
            onClicked: {
                // One hand-off at a time; the sheet stays until it is known
                // whether a mail program took the text.
                if (sheet.mailPending)
                    return
                sheet.mailPending = true
                sheet.errorText = ""
                ActivitySheet.mailText(sheet.shareText, opened => {
                    sheet.mailPending = false
                    if (opened)
                        sheet.complete("mail")
                    else
                        sheet.errorText = qsTr("No mail program could be opened.")
                })
            }
        }
        ActivityButton {
            objectName: "saveActivity"
            text: qsTr("Save to File…")
            icon.name: "document-save-as"
            onClicked: {
                sheet.errorText = ""
                saveDialog.open()
            }
        }
    }

    Label {
        objectName: "activityError"
        Layout.fillWidth: true
        visible: text !== ""
        text: sheet.errorText
        wrapMode: Text.Wrap
    }

    buttons: Button {
        objectName: "cancelButton"
        text: qsTr("Cancel")
        onClicked: sheet.close()
    }

    onOpened: copyActivity.forceActiveFocus()

    SaveTextDialog {
        id: saveDialog
        textToSave: sheet.shareText
        onSaved: sheet.complete("saveToFile")
    }
}
