import QtQuick
import QtQuick.Controls

// A switch that shows against the window and the base: its track and handle
// are outlined in the palette's mid colour, and the track is filled with the
// accent when on. Fusion draws both in a shade of the window colour, which
// never stands out from the window.
Switch {
    id: control

    indicator: Rectangle {
        objectName: control.objectName + "Track"
        implicitWidth: 40
        implicitHeight: 16
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 2
        color: control.checked ? control.palette.highlight : control.palette.base
        border.color: control.checked ? control.palette.highlight : control.palette.mid

        Rectangle {
            x: Math.max(0, Math.min(parent.width - width, control.visualPosition * parent.width - width / 2))
            width: 20
            height: parent.height
            radius: 2
            color: control.down ? control.palette.midlight : control.palette.button
            border.width: control.visualFocus ? 2 : 1
            border.color: control.visualFocus ? control.palette.highlight : control.palette.mid

            Behavior on x {
                enabled: !control.down
                SmoothedAnimation { velocity: 200 }
            }
        }
    }
}
