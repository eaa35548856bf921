import QtQuick
import QtQuick.Controls

// A horizontal slider that shows against the window and the base: its groove
// and handle are outlined in the palette's mid colour, and the groove is
// filled with the accent up to the handle. Fusion draws both in a shade of
// the window colour, which never stands out from the window.
Slider {
    id: control

    background: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 160
        implicitHeight: 5
        width: control.availableWidth
        height: implicitHeight
        radius: 2
        color: control.palette.base
        border.color: control.palette.mid

        Rectangle {
            readonly property real reach: control.handle.x - control.leftPadding + control.handle.width / 2
            x: control.mirrored ? parent.width - width : 0
            width: control.mirrored ? parent.width - reach : reach
            height: parent.height
            radius: 2
            color: control.palette.highlight
        }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 13
        implicitHeight: 13
        radius: 2
        color: control.pressed ? control.palette.midlight : control.palette.button
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? control.palette.highlight : control.palette.mid
    }
}
