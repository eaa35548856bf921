pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The saved bills, newest first, under "Saved Bills" with Done and
// Edit/Cancel, above the share/total button, "Delete old" and "Delete all".
// Arrow keys, Page Up/Down, Home and End move through the rows, Enter opens
// one, Delete deletes it.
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
            // The keys below move through the rows.
            keyNavigationEnabled: false
            highlightMoveDuration: 0
            currentIndex: -1
            model: list.history.items
            ScrollBar.vertical: ScrollBar {}

            // No row is chosen when the list opens: the current row is only
            // framed, as where Enter acts, until the user moves to a row or
            // opens one.
            property bool moved: false

            delegate: HistoryRow {
                history: list.history
                editing: list.history.isEditing
                current: (listView.activeFocus && listView.moved && ListView.isCurrentItem) || item === list.selectedItem
                framed: listView.activeFocus && ListView.isCurrentItem
                onOpenRequested: {
                    listView.currentIndex = index
                    listView.moved = true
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

            Keys.onPressed: event => {
                switch (event.key) {
                case Qt.Key_Up:
                    moveTo(currentIndex - 1)
                    break
                case Qt.Key_Down:
                    moveTo(currentIndex + 1)
                    break
                case Qt.Key_PageUp:
                    moveTo(currentIndex - pageRows())
                    break
                case Qt.Key_PageDown:
                    moveTo(currentIndex + pageRows())
                    break
                case Qt.Key_Home:
                    moveTo(0)
                    break
                case Qt.Key_End:
                    moveTo(count - 1)
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    openCurrent()
                    break
                case Qt.Key_Delete:
                    // A held key deletes one bill: its repeats do nothing.
                    if (!event.isAutoRepeat && currentIndex >= 0)
                        list.history.deleteItems([currentIndex])
                    break
                default:
                    event.accepted = false
                    return
                }
                event.accepted = true
            }

            function moveTo(row) {
                if (count === 0)
                    return
                currentIndex = Math.max(0, Math.min(count - 1, row))
                positionViewAtIndex(currentIndex, ListView.Contain)
                moved = true
            }

            // The rows one screen of the list holds, at least one.
            function pageRows() {
                return currentItem ? Math.max(1, Math.floor(height / currentItem.height)) : 1
            }

            function openCurrent() {
                if (currentIndex >= 0 && currentIndex < count) {
                    moved = true
                    list.open(list.history.items.get(currentIndex))
                }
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
