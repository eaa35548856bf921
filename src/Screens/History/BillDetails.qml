pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// A saved bill's values, row by row, in a scrolling column, and below it,
// in place while the rows scroll, when the bill was saved.
ColumnLayout {
    id: details

    // The bill shown.
    property QtObject item
    // Its rows, one item each.
    property alias rows: repeater

    objectName: "billDetails"
    spacing: 0

    HistoryDetailView {
        id: detailView
        item: details.item
    }

    ScrollView {
        id: scroll
        objectName: "detailScroll"
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        clip: true

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 0

            MenuSeparator {
                Layout.fillWidth: true
                Layout.bottomMargin: Constants.lineSpace
            }

            Repeater {
                id: repeater
                model: detailView.rows

                RowLayout {
                    id: detailRow
                    required property var modelData
                    required property int index
                    objectName: "detailRow" + index
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.bottomMargin: Constants.lineSpace

                    Label {
                        objectName: "label"
                        text: detailRow.modelData.label
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        objectName: "value"
                        text: detailRow.modelData.value
                        // Only the bill's amount stands out.
                        font: detailRow.index === 0 ? Qt.font({ family: scroll.font.family, pixelSize: Constants.fontSize1,
                                                      bold: true })
                                          : scroll.font
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
        }
    }

    MenuSeparator {
        Layout.fillWidth: true
        Layout.bottomMargin: Constants.lineSpace
    }

    Label {
        objectName: "savedOn"
        Layout.alignment: Qt.AlignHCenter
        Layout.bottomMargin: 12
        text: detailView.footer
        font.pixelSize: 14
        font.italic: true
    }
}
