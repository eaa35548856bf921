import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Varnel

// The share sheet: the text, the three activities and Cancel. It reports
// once, when it closes: the activity that was carried out, or cancellation.
Dialog {
    id: sheet

    property string shareText
    // Set by a completed activity just before the sheet closes.
    property string chosenActivity: ""
    property string errorText: ""
    property alias fileDialog: fileDialog

    signal finished(string activityType, bool completed)

    function complete(activityType) {
        chosenActivity = activityType
        close()
    }

    objectName: "activitySheet"
    title: qsTr("Share")
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    closePolicy: Popup.CloseOnEscape

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    onClosed: finished(chosenActivity, chosenActivity !== "")

    contentItem: ColumnLayout {
        spacing: 12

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

            Button {
                objectName: "copyActivity"
                Layout.fillWidth: true
                text: qsTr("Copy")
                icon.name: "edit-copy"
                display: AbstractButton.TextUnderIcon
                onClicked: {
                    ActivitySheet.copyText(sheet.shareText)
                    sheet.complete("copyToPasteboard")
                }
            }
            Button {
                objectName: "mailActivity"
                Layout.fillWidth: true
                text: qsTr("Mail")
                icon.name: "mail-message-new"
                display: AbstractButton.TextUnderIcon
                onClicked: {
                    if (ActivitySheet.mailText(sheet.shareText))
                        sheet.complete("mail")
                    else
                        sheet.errorText = qsTr("No mail program could be opened.")
                }
            }
            Button {
                objectName: "saveActivity"
                Layout.fillWidth: true
                text: qsTr("Save to File…")
                icon.name: "document-save-as"
                display: AbstractButton.TextUnderIcon
                onClicked: {
                    sheet.errorText = ""
                    fileDialog.open()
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

        FileDialog {
            id: fileDialog
            objectName: "saveFileDialog"
            title: qsTr("Save to File")
            // Made before the sheet is in its window, so it is told the window.
            parentWindow: sheet.parent ? sheet.parent.Window.window : null
            fileMode: FileDialog.SaveFile
            defaultSuffix: "txt"
            nameFilters: [qsTr("Text files (*.txt)"), qsTr("All files (*)")]
            onAccepted: {
                const error = ActivitySheet.saveText(selectedFile, sheet.shareText)
                if (error === "")
                    sheet.complete("saveToFile")
                else
                    sheet.errorText = qsTr("The text was not saved: %1").arg(error)
            }
        }
    }
}
