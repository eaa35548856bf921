import QtQuick
import QtQuick.Controls

// A row of the settings form that acts as a button over its whole width:
// reached by Tab, pressed by a click or Space, framed while it has the
// keyboard focus.
ItemDelegate {
    id: row

    // Delegates are skipped by Tab by default; these rows are the form's.
    focusPolicy: Qt.StrongFocus
    leftPadding: 0
    rightPadding: 0
    // The frame reaches a little beyond the text, which lines up with the
    // form's other rows.
    leftInset: -6
    rightInset: -6

    background: Rectangle {
        radius: 4
        color: row.down ? row.palette.midlight : "transparent"
        border.width: row.visualFocus ? 2 : 0
        border.color: row.palette.highlight
    }
}
