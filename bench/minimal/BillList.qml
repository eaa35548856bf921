import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The scrolling yardstick of the frame-time benchmark: 100,000 rows shaped
// like a saved bill (date and total, then head count, tip and share), drawn
// by Fusion controls with nothing behind them.
ApplicationWindow {
    width: 500
    height: 800
    visible: true
    title: "Bills"

    ListView {
        objectName: "billList"
        anchors.fill: parent
        model: 100000
        clip: true
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: row
            required property int index
            width: ListView.view.width
            contentItem: ColumnLayout {
                spacing: 2
                RowLayout {
                    Label {
                        text: new Date(2026, 0, 1 + row.index % 365).toLocaleDateString(Qt.locale(), Locale.ShortFormat)
                        font.bold: true
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        text: "$" + (12.5 + row.index % 400 * 1.37).toFixed(2)
                        font.bold: true
                    }
                }
                RowLayout {
                    Label { text: (1 + row.index % 9) + " people · tip " + (10 + row.index % 3 * 5) + "%"; opacity: 0.7 }
                    Item { Layout.fillWidth: true }
                    Label { text: "$" + ((12.5 + row.index % 400 * 1.37) / (1 + row.index % 9)).toFixed(2) + " each"; opacity: 0.7 }
                }
            }
        }
    }
}
