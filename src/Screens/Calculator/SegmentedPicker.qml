pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Varnel

// Segments side by side, one of them chosen; each fills the picker's
// height. Picking a segment reports its tag.
Item {
    id: picker

    // Each segment: { iconName, tag, objectName }.
    property var segments: []
    property int currentTag: -1
    signal picked(int tag)

    implicitWidth: 230
    implicitHeight: 40

    Row {
        id: row
        anchors.fill: parent
        // Inside the frame, so that its rounded corners stay whole.
        anchors.margins: 1

        Repeater {
            model: picker.segments

            Button {
                id: segment
                required property var modelData
                required property int index

                objectName: modelData.objectName
                width: row.width / Math.max(1, picker.segments.length)
                height: row.height
                checked: picker.currentTag === modelData.tag
                font: SegmentedControlAppearance.titleFont
                display: AbstractButton.IconOnly
                icon.name: modelData.iconName
                icon.width: 22
                icon.height: 22
                contentItem: TintedIcon {
                    name: segment.icon.name
                    iconSize: Qt.size(segment.icon.width, segment.icon.height)
                    color: segment.checked ? segment.palette.highlightedText : segment.palette.buttonText
                }
                onClicked: picker.picked(modelData.tag)

                Keys.onLeftPressed: picker.step(index, -1)
                Keys.onRightPressed: picker.step(index, 1)

                background: Rectangle {
                    color: segment.checked ? segment.palette.highlight
                         : segment.down ? segment.palette.dark : segment.palette.button
                    Rectangle {
                        // The line between two segments.
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: segment.palette.mid
                    }
                    Rectangle {
                        visible: segment.visualFocus
                        anchors.fill: parent
                        anchors.margins: 2
                        radius: 3
                        color: "transparent"
                        border.width: 2
                        border.color: segment.checked ? segment.palette.highlightedText : segment.palette.highlight
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "transparent"
        border.color: picker.palette.mid
    }

    // Arrow keys pick the neighbouring segment and take the focus along.
    function step(index, delta) {
        const next = index + delta
        if (next < 0 || next >= segments.length)
            return
        picked(segments[next].tag)
        row.children[next].forceActiveFocus(Qt.TabFocusReason)
    }
}
