import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A label that takes its natural width in a row and wraps onto further
// lines only when the row is too narrow for it.
Label {
    id: label

    wrapMode: Text.WordWrap
    Layout.fillWidth: true
    Layout.preferredWidth: Math.ceil(metrics.advanceWidth)
    Layout.maximumWidth: Math.ceil(metrics.advanceWidth)

    TextMetrics {
        id: metrics
        font: label.font
        text: label.text
    }
}
