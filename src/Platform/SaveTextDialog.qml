import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// "Save to File": a file name, suggested as "Bill.txt" in the documents
// folder, then Save (also Enter) or Cancel (also Escape). A name alone is
// taken in the folder; a path may be typed too. A file that exists is only
// replaced once the user says so. Writes the text and reports the full path
// it wrote; a failed write keeps the dialog open with the typed name and
// says why.
AlertBox {
    id: dialog

    property string textToSave
    property string folder: ActivitySheet.documentsFolder()
    property string suggestedName: "Bill.txt"
    property string errorText: ""
    property alias nameField: nameField
    property alias replaceAlert: replaceAlert

    signal saved(string path)

    function save() {
        const path = ActivitySheet.savePath(folder, nameField.text)
        if (path === "") {
            errorText = qsTr("Type a name for the file.")
        } else if (ActivitySheet.isFolder(path)) {
            errorText = qsTr("\"%1\" is a folder.").arg(ActivitySheet.fileName(path))
        } else if (ActivitySheet.fileExists(path)) {
            replaceAlert.path = path
            replaceAlert.open()
        } else {
            choose(path)
        }
    }

    function choose(path) {
        const error = ActivitySheet.saveText(path, textToSave)
        if (error !== "") {
            errorText = qsTr("The text was not saved: %1").arg(error)
            return
        }
        close()
        saved(path)
    }

    objectName: "saveTextDialog"
    title: qsTr("Save to File")
    defaultButton: saveButton

    onAboutToShow: {
        nameField.text = suggestedName
        errorText = ""
    }
    onOpened: {
        nameField.forceActiveFocus()
        // The name without its suffix, so typing keeps ".txt".
        const dot = nameField.text.lastIndexOf(".")
        nameField.select(0, dot > 0 ? dot : nameField.length)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Label {
            text: qsTr("Name:")
        }
        OutlinedTextField {
            id: nameField
            objectName: "fileNameField"
            // The dialog selects the name without its suffix itself, in
            // place of the app's select-all.
            property bool keepsOwnSelection: true
            Layout.fillWidth: true
            Accessible.name: qsTr("File name")
            onTextEdited: dialog.errorText = ""
        }
    }

    Label {
        objectName: "saveFolderLabel"
        Layout.fillWidth: true
        text: qsTr("In %1").arg(dialog.folder)
        elide: Text.ElideMiddle
        font.pixelSize: nameField.font.pixelSize - 1
    }

    Label {
        objectName: "saveFileError"
        Layout.fillWidth: true
        visible: text !== ""
        text: dialog.errorText
        wrapMode: Text.Wrap
    }

    buttons: [
        Button {
            id: saveButton
            objectName: "saveFileButton"
            text: qsTr("Save")
            enabled: nameField.text.trim() !== ""
            onClicked: dialog.save()
        },
        Button {
            objectName: "cancelFileButton"
            text: qsTr("Cancel")
            onClicked: dialog.close()
        }
    ]

    AlertBox {
        id: replaceAlert

        property string path

        objectName: "replaceFileAlert"
        title: qsTr("Replace \"%1\"?").arg(ActivitySheet.fileName(path))
        message: qsTr("A file with this name already exists in %1. Replacing it overwrites what it holds.")
            .arg(ActivitySheet.folderOf(path))
        // Enter keeps the file: nothing is lost by a key pressed twice.
        defaultButton: keepButton

        buttons: [
            Button {
                objectName: "replaceFileButton"
                text: qsTr("Replace")
                onClicked: {
                    replaceAlert.close()
                    dialog.choose(replaceAlert.path)
                }
            },
            Button {
                id: keepButton
                objectName: "keepFileButton"
                text: qsTr("Cancel")
                onClicked: replaceAlert.close()
            }
        ]

        onOpened: keepButton.forceActiveFocus()
    }
}
