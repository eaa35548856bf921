import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A label that takes its natural width in a row and, only when the row is
// too narrow for it, wraps onto further lines or, with `shrinks`, takes a
// smaller font so that it stays whole on one line.
Label {
    id: label

    property bool shrinks: false

    wrapMode: shrinks ? Text.NoWrap : Text.WordWrap
    // A smaller font stays on the row's middle line.
    verticalAlignment: Text.AlignVCenter
    fontSizeMode: shrinks ? Text.HorizontalFit : Text.FixedSize
    minimumPixelSize: 8
    Layout.fillWidth: true
    Layout.preferredWidth: Math.ceil(metrics.advanceWidth)
    Layout.maximumWidth: Math.ceil(metrics.advanceWidth)
    // Wrapping never breaks a word: no narrower than the widest one.
    Layout.minimumWidth: wrapMode === Text.NoWrap ? 0
        : Math.ceil(Math.max(0, ...(text.match(/\S+\s*/g) || []).map(word => wordMetrics.advanceWidth(word))))

    FontMetrics {
        id: wordMetrics
        font: label.font
    }
    TextMetrics {
        id: metrics
        font: label.font
        text: label.text
    }
}
