import QtQuick.Controls
import QtQuick.Layouts

// One activity of the share sheet: its icon over its name. Theme icons are
// drawn for a light background; tinted with the palette, as the toolbar's
// are, they show in dark too.
Button {
    Layout.fillWidth: true
    display: AbstractButton.TextUnderIcon
    icon.width: 22
    icon.height: 22
    icon.color: palette.buttonText
}
