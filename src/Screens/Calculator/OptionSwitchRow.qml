import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// One option of the calculator: its text and a switch at the trailing edge.
RowLayout {
    id: row

    property alias text: label.text
    property bool checked: false
    // Whether a narrow row wraps the text onto further lines.
    property bool wraps: false
    signal toggled(bool value)

    Layout.fillWidth: true
    Layout.bottomMargin: Constants.lineSpace

    FittingLabel {
        id: label
        wrapMode: row.wraps ? Text.WordWrap : Text.NoWrap
    }
    Item { Layout.fillWidth: true }
    OutlinedSwitch {
        objectName: row.objectName + "Switch"
        text: ""
        // The indicator itself ends the row, flush with the controls above:
        // no text, so no spacing for one, and no padding after it.
        spacing: 0
        rightPadding: 0
        checked: row.checked
        onToggled: row.toggled(checked)
    }
}
