import QtQuick
import QtQuick.Controls

// A toolbar command shown by its icon alone; its text names it for screen
// readers and in its tooltip.
ToolButton {
    display: AbstractButton.IconOnly
    icon.width: 22
    icon.height: 22
    // Theme icons are drawn for a light background; tint them for dark too.
    icon.color: palette.buttonText
    Accessible.name: text

    ToolTip.visible: hovered
    // This qmllint types styleHints as a plain object.
    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval // qmllint disable type
    ToolTip.text: text
}
