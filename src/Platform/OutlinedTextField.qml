import QtQuick
import QtQuick.Controls

// A text field whose frame shows against the window: the palette's mid
// colour, the accent while it has the focus. Fusion frames it in a shade of
// the window colour, which never stands out from the window.
TextField {
    id: field

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 24
        radius: 2
        color: field.palette.base
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
    }
}
