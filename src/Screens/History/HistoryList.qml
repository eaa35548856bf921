pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The saved bills, newest first, under "Saved Bills" with Done and
// Edit/Cancel, above the share/total button, "Delete old" and "Delete all".
// Arrow keys move through the rows, Enter opens one, Delete deletes it.
FocusScope {
    id: list
    objectName: "historyList"

    required property HistoryView history
    // The bill whose page is shown, or null.
    property QtObject selectedItem: null
    property alias listView: listView

    signal done()
    signal open(QtObject item)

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
                    objectName: "doneButton"
                    visible: !list.history.isEditing
                    text: qsTr("Done")
                    onClicked: list.done()
                }
                Item { Layout.fillWidth: true }
                ToolButton {
                    objectName: "editButton"
                    text: list.history.isEditing ? qsTr("Cancel") : qsTr("Edit")
                    onClicked: list.history.isEditing = !list.history.isEditing
                }
            }

            Label {
                objectName: "historyTitle"
                anchors.centerIn: parent
                text: qsTr("Saved Bills")
                font.bold: true
            }
        }

        ListView {
            id: listView
            objectName: "historyListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            focus: true
            activeFocusOnTab: true
            reuseItems: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            currentIndex: -1
            model: list.history.items
            ScrollBar.vertical: ScrollBar {}

            delegate: HistoryRow {
                history: list.history
                editing: list.history.isEditing
                current: (listView.activeFocus && ListView.isCurrentItem) || item === list.selectedItem
                onOpenRequested: {
                    listView.currentIndex = index
                    list.open(item)
                }
                onDeleteRequested: list.history.deleteItems([index])
                // Qt 6.4 pools a row whose remove fade is still running
                // without hiding it, and reuses it as faded as it was.
                ListView.onPooled: {
                    swipe.close()
                    visible = false
                }
                ListView.onReused: {
                    opacity = 1
                    visible = true
                }
            }

            remove: Transition {
                NumberAnimation { property: "opacity"; to: 0; duration: 200 }
            }
            displaced: Transition {
                NumberAnimation { property: "y"; duration: 200 }
            }

            onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0

            Keys.onReturnPressed: openCurrent()
            Keys.onEnterPressed: openCurrent()
            Keys.onDeletePressed: {
                if (currentIndex >= 0)
                    list.history.deleteItems([currentIndex])
            }

            function openCurrent() {
                if (currentIndex >= 0 && currentIndex < count)
                    list.open(list.history.items.get(currentIndex))
            }
        }

        ToolBar {
            Layout.fillWidth: true
            position: ToolBar.Footer

            RowLayout {
                anchors.fill: parent
                spacing: 0

                ToolButton {
                    id: shareTotalButton
                    objectName: "shareTotalButton"
                    text: Constants.currencySymbol + " " + list.history.shareTotalWord
                    Accessible.name: list.history.shareTotalWord
                    onClicked: list.history.toggleShareTotal()
                    contentItem: RowLayout {
                        spacing: 4
                        Label {
                            objectName: "shareTotalSymbol"
                            text: Constants.currencySymbol
                            font.pixelSize: Constants.fontSize3
                            font.bold: true
                        }
                        Label {
                            objectName: "shareTotalWord"
                            text: list.history.shareTotalWord
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                ToolButton {
                    id: deleteOldButton
                    objectName: "deleteOldButton"
                    text: qsTr("Delete old")
                    icon.name: "view-calendar-time-spent"
                    icon.color: palette.buttonText
                    onClicked: list.history.promptToDeleteOld = !list.history.promptToDeleteOld
                }
                Item { Layout.fillWidth: true }
                ToolButton {
                    id: deleteAllButton
                    objectName: "deleteAllButton"
                    text: qsTr("Delete all")
                    icon.name: "edit-delete"
                    icon.color: palette.buttonText
                    onClicked: list.history.promptToDelete = !list.history.promptToDelete
                }
            }
        }
    }

    LazyPopup {
        anchor: deleteOldButton
        shown: list.history.promptToDeleteOld
        popup: Component {
            ConfirmationDialog {
                objectName: "deleteOldConfirmation"
                title: qsTr("Delete bills older than 6 months?")
                actionText: qsTr("Delete old bills")
                destructive: true
                onConfirmed: list.history.deleteOldBills()
                onClosed: list.history.promptToDeleteOld = false
            }
        }
    }

    LazyPopup {
        anchor: deleteAllButton
        shown: list.history.promptToDelete
        popup: Component {
            ConfirmationDialog {
                objectName: "deleteAllConfirmation"
                title: Constants.strAreYouSure
                actionText: qsTr("Delete ALL bills")
                destructive: true
                onConfirmed: list.history.deleteAllBills()
                onClosed: list.history.promptToDelete = false
            }
        }
    }

    LazyPopup {
        anchor: listView
        shown: list.history.deleteError !== ""
        popup: Component {
            // The rows are back in the list, so the deletion can be tried
            // again.
            OkAlert {
                objectName: "deleteFailedAlert"
                title: qsTr("The bill was not deleted")
                message: list.history.deleteError
                onClosed: list.history.deleteError = ""
            }
        }
    }
}
