pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// One saved bill: Back (when the list is not beside it), Rename and Use in
// its bar, the bill's title, then its details.
FocusScope {
    id: page
    objectName: "billPage"

    required property HistoryView history
    // The bill shown; never null while the page exists.
    required property QtObject item
    property bool showsBack: true

    signal back()

    // Each time a page is shown, the rename field starts from its bill.
    onItemChanged: if (item) history.billPageShown(item)
    Component.onCompleted: history.billPageShown(item)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            position: ToolBar.Header

            RowLayout {
                anchors.fill: parent
                spacing: 0

                ToolButton {
                    objectName: "backButton"
                    visible: page.showsBack
                    text: qsTr("Back")
                    icon.name: "go-previous"
                    icon.color: palette.buttonText
                    onClicked: page.back()
                }

                Item { Layout.fillWidth: true }

                ToolbarIconButton {
                    id: renameButton
                    objectName: "pencilButton"
                    text: qsTr("Rename")
                    icon.name: "document-edit"
                    onClicked: page.history.showRename = !page.history.showRename
                }

                ToolButton {
                    id: useButton
                    objectName: "useButton"
                    text: qsTr("Use")
                    onClicked: page.history.showUseThisBill = !page.history.showUseThisBill
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            // A wrapped title keeps clear of the edge, as the details do.
            Layout.rightMargin: 12
            Layout.topMargin: 8

            Label {
                objectName: "billTitle"
                Layout.fillWidth: true
                // Follows a rename.
                // The saved bill's class has no QML name to type item with.
                readonly property var ref: page.item ? page.item.ref : undefined // qmllint disable type
                text: ref === undefined || ref === null ? Constants.strBill : ref
                textFormat: Text.PlainText
                // All of it, on as many lines as it takes.
                wrapMode: Text.Wrap
                font.pixelSize: Constants.fontSize3
                font.bold: true
            }
        }

        BillDetails {
            Layout.fillWidth: true
            Layout.fillHeight: true
            item: page.item
        }
    }

    LazyPopup {
        anchor: renameButton
        shown: page.history.showRename
        popup: Component {
            RenameDialog {
                history: page.history
                item: page.item
                onClosed: page.history.showRename = false
            }
        }
    }

    LazyPopup {
        anchor: renameButton
        shown: page.history.renameError !== ""
        popup: Component {
            // The new name stays in the list; the next save that works
            // writes it.
            OkAlert {
                objectName: "renameFailedAlert"
                title: qsTr("The new name was not saved")
                message: page.history.renameError
                onClosed: page.history.renameError = ""
            }
        }
    }

    LazyPopup {
        anchor: useButton
        shown: page.history.showUseThisBill
        popup: Component {
            ConfirmationDialog {
                objectName: "useConfirmation"
                title: qsTr("Populate main screen with this bill's details?")
                actionText: qsTr("Use this bill")
                onConfirmed: page.history.useThisBill(page.item)
                onClosed: page.history.showUseThisBill = false
            }
        }
    }
}
