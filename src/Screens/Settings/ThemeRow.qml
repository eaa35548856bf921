import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// One theme: its name, and a checkmark when it is the stored one. Space,
// Return and Enter pick it.
FormButtonRow {
    id: row

    property bool selected: false

    Layout.fillWidth: true

    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    contentItem: RowLayout {
        Label {
            text: row.text
            Layout.fillWidth: true
        }
        TintedIcon {
            objectName: row.objectName + "Check"
            visible: row.selected
            name: "dialog-ok-apply"
            iconSize: Qt.size(14, 14)
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            color: row.palette.text
        }
    }
}
