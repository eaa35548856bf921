import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The yardstick of the start-up benchmark: a window of about ten Fusion
// controls with nothing behind them.
ApplicationWindow {
    width: 500
    height: 800
    visible: true
    title: "Minimal"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Label { text: "Bill to Split"; font.pixelSize: 22 }
        TextField { Layout.fillWidth: true; placeholderText: "0.00" }
        RowLayout {
            Button { text: "-" }
            Label { text: "2" }
            Button { text: "+" }
        }
        ComboBox { Layout.fillWidth: true; model: ["Poor", "Good", "Excellent"] }
        Switch { text: "Everyone pays the tip" }
        CheckBox { text: "Round up tip" }
        Slider { Layout.fillWidth: true; from: 0; to: 30; value: 5 }
        SpinBox { value: 10 }
        ProgressBar { Layout.fillWidth: true; value: 0.5 }
        Item { Layout.fillHeight: true }
    }
}
