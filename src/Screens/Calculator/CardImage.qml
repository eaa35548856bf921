import QtQuick
import QtQuick.Controls.impl

// A theme icon on the result card, drawn in the card's foreground colour.
IconImage {
    sourceSize: Qt.size(26, 26)
}
