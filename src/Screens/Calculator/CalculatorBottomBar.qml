pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The bottom bar: History with its sheet, a spacer, then Save with its
// dialog and the alert of a failed save.
ToolBar {
    id: bar

    required property ContentView view

    position: ToolBar.Footer

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolButton {
            id: historyButton
            objectName: "historyButton"
            text: qsTr("History")
            icon.name: "view-list-details"
            icon.width: 22
            icon.height: 22
            icon.color: palette.buttonText
            display: AbstractButton.TextUnderIcon
            spacing: 3
            onClicked: bar.view.historyButton()
        }

        Item { Layout.fillWidth: true }

        ToolButton {
            id: saveButton
            objectName: "saveButton"
            text: qsTr("Save")
            icon.name: "document-save"
            icon.width: 22
            icon.height: 22
            icon.color: palette.buttonText
            display: AbstractButton.TextUnderIcon
            spacing: 3
            onClicked: bar.view.saveButton()
            Component.onCompleted: bar.view.billDescription = ""
        }
    }

    LazyPopup {
        anchor: saveButton
        shown: bar.view.saveDialog
        popup: Component {
            SaveBillDialog {
                view: bar.view
                onClosed: bar.view.saveDialog = false
            }
        }
    }

    LazyPopup {
        anchor: saveButton
        shown: bar.view.saveError !== ""
        popup: Component {
            // The bill on screen is kept, so Save can be tried again.
            OkAlert {
                objectName: "saveFailedAlert"
                title: qsTr("The bill was not saved")
                message: bar.view.saveError
                onClosed: bar.view.saveError = ""
            }
        }
    }

    Sheet {
        anchor: historyButton
        shown: bar.view.showHistory
        onClosed: bar.view.showHistory = false
        page: Component {
            HistoryScreen {
                viewContext: bar.view.viewContext
            }
        }
    }
}
