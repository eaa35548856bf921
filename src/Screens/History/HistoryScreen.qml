import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The history sheet's page: the saved-bills list and the page of the bill
// chosen from it, one at a time, or side by side when the window is wide
// enough (the page then says "Select an item" until a row is chosen).
// Escape on a bill page goes back to the list.
FocusScope {
    id: screen
    objectName: "historyScreen"

    // The sheet this page is shown in.
    property Popup sheet
    property alias viewContext: historyView.viewContext
    property alias history: historyView
    readonly property bool twoColumns: width >= 800
    property QtObject selectedItem: null

    HistoryView {
        id: historyView
        onDismiss: if (screen.sheet) screen.sheet.close()
    }

    function open(item) {
        if (!item)
            return
        selectedItem = item
        if (pageLoader.item)
            pageLoader.item.forceActiveFocus()
    }

    function back() {
        selectedItem = null
        list.listView.forceActiveFocus()
    }

    Keys.onEscapePressed: event => {
        if (!twoColumns && selectedItem) {
            back()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    HistoryList {
        id: list
        history: historyView
        selectedItem: screen.selectedItem
        x: 0
        width: screen.twoColumns ? Math.min(420, screen.width / 2) : screen.width
        height: screen.height
        visible: screen.twoColumns || !screen.selectedItem
        focus: true
        onDone: if (screen.sheet) screen.sheet.close()
        onOpen: item => screen.open(item)
    }

    Rectangle {
        objectName: "columnDivider"
        visible: screen.twoColumns
        x: list.width
        width: 1
        height: screen.height
        color: screen.palette.mid
    }

    Item {
        id: pageColumn
        x: screen.twoColumns ? list.width + 1 : 0
        width: screen.width - x
        height: screen.height
        visible: screen.twoColumns || screen.selectedItem

        Label {
            objectName: "selectAnItem"
            anchors.centerIn: parent
            visible: !screen.selectedItem
            text: qsTr("Select an item")
        }

        Loader {
            id: pageLoader
            anchors.fill: parent
            active: screen.selectedItem !== null
            // Qt 6.4's Loader cannot make a bound component (it makes it in a
            // context of its own), so this one stays unbound and qmllint is
            // told that these ids are the screen's.
            sourceComponent: BillPage {
                history: historyView // qmllint disable unqualified
                item: screen.selectedItem // qmllint disable unqualified
                showsBack: !screen.twoColumns // qmllint disable unqualified
                onBack: screen.back() // qmllint disable unqualified
            }
            onLoaded: (item as BillPage).forceActiveFocus()
        }
    }
}
