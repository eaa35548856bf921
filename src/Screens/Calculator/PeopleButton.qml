import QtQuick
import QtQuick.Controls

// The minus and plus buttons of the head count: a bordered icon button.
Button {
    display: AbstractButton.IconOnly
    icon.width: 22
    icon.height: 22
    // Theme icons are drawn for a light background; tint them for dark too.
    icon.color: palette.buttonText
    leftPadding: 6 + 4
    rightPadding: 6 + 4
    topPadding: 2 + 4
    bottomPadding: 2 + 4
    background.implicitWidth: 0
}
