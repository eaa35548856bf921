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

        // One percent a key press; the slider's own keys move a tenth of
        // the range when it has no step.
        Keys.onPressed: event => {
            let delta = 0
            if (event.key === Qt.Key_Left || event.key === Qt.Key_Down)
                delta = -1
            else if (event.key === Qt.Key_Right || event.key === Qt.Key_Up)
                delta = 1
            else
                return
            if (slider.mirrored && (event.key === Qt.Key_Left || event.key === Qt.Key_Right))
                delta = -delta
            event.accepted = true
            const next = Math.min(slider.to, Math.max(slider.from, slider.value + delta))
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
