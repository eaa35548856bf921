import Varnel

// A theme icon on the result card, drawn in the card's foreground colour.
TintedIcon {
    iconSize: Qt.size(26, 26)
}
