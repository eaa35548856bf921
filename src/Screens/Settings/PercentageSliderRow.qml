import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// A tip percentage: a continuous slider from 1 to 100 and the stored whole
// percentage beside it. The slider shows `value` and reports only the
// user's moves, so a stored value it cannot show is never written back.
RowLayout {
    id: row

    // The slider's label, for screen readers.
    property string label
    property real value
    property var stored
    signal moved(real value)

    Layout.fillWidth: true

    OutlinedSlider {
        id: slider
        objectName: row.objectName + "Slider"
        from: 1
        to: 100
        stepSize: 0
        value: row.value
        Layout.fillWidth: true
        Layout.margins: 8
        Accessible.name: row.label
        onMoved: row.moved(value)

        // An arrow moves one percent, Page Up and Page Down ten, Home and
        // End to the ends; the slider's own arrows would move a tenth of the
        // range, as it has no step. Each is a move of the user's.
        Keys.onPressed: event => {
            const forward = slider.mirrored ? -1 : 1
            let next
            switch (event.key) {
            case Qt.Key_Right: next = slider.value + forward; break
            case Qt.Key_Left: next = slider.value - forward; break
            case Qt.Key_Up: next = slider.value + 1; break
            case Qt.Key_Down: next = slider.value - 1; break
            case Qt.Key_PageUp: next = slider.value + 10; break
            case Qt.Key_PageDown: next = slider.value - 10; break
            case Qt.Key_Home: next = slider.from; break
            case Qt.Key_End: next = slider.to; break
            default: return
            }
            event.accepted = true
            next = Math.min(slider.to, Math.max(slider.from, next))
            if (next !== slider.value)
                row.moved(next)
        }
    }

    Item { Layout.fillWidth: true; Layout.maximumWidth: 8 }

    Label {
        objectName: row.objectName + "Value"
        text: String(row.stored)
        Layout.minimumWidth: 30
        horizontalAlignment: Text.AlignRight
    }
}
