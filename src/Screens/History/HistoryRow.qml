pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// One saved bill in the list: its description, its share or grand total and
// its date. A drag to the left shows Delete; in edit mode a delete control
// leads the row.
SwipeDelegate {
    id: row

    required property int index
    required property QtObject item
    required property var ref
    required property double share
    required property double total
    required property var timestamp
    property HistoryView history
    property bool editing: false
    property bool current: false
    // Framed as the row the list's keys act on.
    property bool framed: false

    // The row asks to be deleted, or opened.
    signal deleteRequested()
    signal openRequested()

    objectName: "historyRow" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: current
    focusPolicy: Qt.NoFocus
    swipe.enabled: !editing
    onClicked: if (swipe.position === 0) openRequested()

    readonly property color destructiveColor: Constants.systemRed(palette.window.hslLightness < 0.5)

    // Only the description gives way when the row is narrow (it may
    // shrink, never grow past its text); the other items keep their width.
    contentItem: RowLayout {
        spacing: 8
        palette.windowText: row.highlighted ? row.palette.highlightedText : row.palette.windowText

        ToolButton {
            objectName: "rowDeleteButton"
            visible: row.editing
            text: qsTr("Delete")
            display: AbstractButton.IconOnly
            icon.name: "list-remove"
            icon.color: row.destructiveColor
            Accessible.name: text
            onClicked: row.deleteRequested()
        }
        Label {
            objectName: "rowDescription"
            Layout.fillWidth: true
            // Whole pixels: the layout rounds a fractional width down, and
            // the text would then be elided by a hair.
            Layout.preferredWidth: Math.ceil(implicitWidth)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            text: row.ref === undefined || row.ref === null ? "" : row.ref
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "rowAmount"
            text: row.history ? row.history.rowAmount(row.share, row.total, UserSettings.showShareInSavedBillsList,
                                                               UserSettings.showCurrency) : ""
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "rowDate"
            text: Formatting.dateStr(row.timestamp)
            font.pixelSize: 16
        }
    }

    Rectangle {
        objectName: "rowFocusFrame"
        anchors.fill: parent
        visible: row.framed
        color: "transparent"
        border.width: 2
        border.color: row.palette.highlight
    }

    // Qt 6.4 never deletes the item it makes from swipe.right; the row keeps it.
    swipe.onRightItemChanged: ObjectOwnership.adopt(row, swipe.rightItem)
    swipe.right: AbstractButton {
        id: swipeDelete
        objectName: "swipeDeleteButton"
        height: row.height
        anchors.right: parent.right
        padding: 12
        text: qsTr("Delete")
        focusPolicy: Qt.NoFocus
        contentItem: Label {
            text: swipeDelete.text
            color: "white"
            verticalAlignment: Label.AlignVCenter
        }
        background: Rectangle { color: Constants.systemRed(false) } // white reads on its deep red
        onClicked: row.deleteRequested()
    }
}
