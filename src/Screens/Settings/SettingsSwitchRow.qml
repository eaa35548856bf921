import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of the settings form: its text, which wraps when the row is too
// narrow for it, and a switch at the trailing edge. Anchored rather than
// laid out: a layout keeps the height a wrapping text had at a narrower
// width.
Item {
    id: row

    property alias text: label.text
    property bool checked: false
    signal toggled(bool value)

    Layout.fillWidth: true
    implicitWidth: label.implicitWidth + toggle.implicitWidth + label.anchors.rightMargin
    implicitHeight: Math.max(label.implicitHeight, toggle.implicitHeight) + 8

    Label {
        id: label
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
    }
    OutlinedSwitch {
        id: toggle
        objectName: row.objectName + "Switch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: ""
        checked: row.checked
        onToggled: row.toggled(checked)
    }
}
