import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The grand total, the share per person and the tip as the last run of the
// computation left them, with the round-up markers.
Control {
    id: card

    required property ContentView view
    readonly property real defaultPadding: 16

    padding: defaultPadding

    background: Rectangle {
        objectName: "cardBackground"
        radius: 20
        antialiasing: true
        gradient: Gradient {
            GradientStop { position: 0; color: card.view.linearColor1 }
            GradientStop { position: 1; color: card.view.linearColor2 }
        }
    }

    // The outline, 0.4 wide when the card is not highlighted: drawn as one
    // pixel at 40 % of its colour, since a border below one pixel is dropped
    // by the software renderer.
    Rectangle {
        objectName: "cardOutline"
        readonly property real lineWidth: UserSettings.highlightSums ? 0 : 0.4
        parent: card.background
        anchors.fill: parent
        radius: 20
        antialiasing: true
        color: "transparent"
        border.width: lineWidth > 0 ? 1 : 0
        border.color: Qt.rgba(card.view.foregroundColor.r, card.view.foregroundColor.g,
                              card.view.foregroundColor.b, lineWidth)
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Constants.lineSpace

            CardImage {
                name: "view-financial-account-credit-card"
                color: card.view.foregroundColor
                Layout.rightMargin: 5
            }
            Label {
                text: qsTr("TOTAL")
                color: card.view.foregroundColor
                font.pixelSize: Constants.fontSize3
            }
            Item { Layout.fillWidth: true }
            FittingLabel {
                objectName: "totalAmount"
                shrinks: true
                text: card.view.grandTotalText
                color: card.view.foregroundColor
                horizontalAlignment: Text.AlignRight
                font.pixelSize: Constants.fontSize3 + 2
                font.bold: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Constants.lineSpace

            CardImage {
                name: "user"
                color: card.view.foregroundColor
                Layout.rightMargin: card.defaultPadding
            }
            FittingLabel {
                text: qsTr("Share per person")
                color: card.view.foregroundColor
            }
            CardImage {
                objectName: "shareMarker"
                visible: UserSettings.roundShare
                name: "system-upgrade"
                color: card.view.foregroundColor
            }
            Item { Layout.fillWidth: true }
            FittingLabel {
                objectName: "shareAmount"
                shrinks: true
                text: card.view.sumShareText
                color: card.view.foregroundColor
                horizontalAlignment: Text.AlignRight
                font.pixelSize: Constants.fontSize3
                font.bold: true
            }
        }

        RowLayout {
            Layout.fillWidth: true

            CardImage {
                name: "help-donate"
                color: card.view.foregroundColor
                Layout.rightMargin: card.defaultPadding
            }
            FittingLabel {
                text: qsTr("Tip ")
                color: card.view.foregroundColor
            }
            FittingLabel {
                objectName: "tipBracket"
                shrinks: true
                visible: card.view.strTip !== ""
                text: card.view.strTip
                color: card.view.foregroundColor
                Layout.rightMargin: 5
            }
            CardImage {
                objectName: "tipMarker"
                visible: UserSettings.roundTip
                name: "system-upgrade"
                color: card.view.foregroundColor
            }
            Item { Layout.fillWidth: true }
            FittingLabel {
                objectName: "tipAmount"
                shrinks: true
                text: card.view.sumTipText
                color: card.view.foregroundColor
                horizontalAlignment: Text.AlignRight
                font.pixelSize: Constants.fontSize3
                font.bold: true
            }
        }
    }
}
