import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The calculator: the bill, the head count and the service level, the
// results and the three options. Fills its parent.
Item {
    id: screen
    objectName: "calculatorScreen"

    // The screen's state and actions.
    property alias view: contentView
    // The store's working context that bills are saved into.
    property alias viewContext: contentView.viewContext
    // The toolbar's places: above and below the scrolling column.
    property alias topBar: topBar
    property alias bottomBar: bottomBar

    implicitWidth: 500
    implicitHeight: 800
    width: parent ? parent.width : implicitWidth
    height: parent ? parent.height : implicitHeight

    ContentView {
        id: contentView
        colorScheme: screen.palette.window.hslLightness < 0.5 ? ContentView.Dark : ContentView.Light
    }

    Component.onCompleted: contentView.onAppear()

    Connections {
        target: screen.Window.window
        function onVisibleChanged() {
            if (screen.Window.window.visible)
                contentView.onAppear()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: topBar
            objectName: "topBar"
            Layout.fillWidth: true
            implicitHeight: childrenRect.height

            CalculatorTopBar {
                width: parent.width
                view: contentView
            }
        }

        ScrollView {
            id: scroll
            objectName: "calculatorScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            font.pixelSize: Constants.fontSize2

            Item {
                implicitWidth: scroll.availableWidth
                implicitHeight: column.implicitHeight + 2 * column.padding

                ColumnLayout {
                    id: column
                    readonly property real padding: 20
                    x: padding
                    y: padding
                    width: parent.width - 2 * padding

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Constants.lineSpace
                        Layout.bottomMargin: Constants.lineSpace + 5

                        Label {
                            text: qsTr("Bill to Split")
                            font.pixelSize: Constants.fontSize3 + 2
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "currencySymbol"
                            visible: UserSettings.showCurrency
                            text: Constants.currencySymbol
                            font.pixelSize: Constants.fontSize3 + 4
                            font.bold: true
                        }
                        BillField {
                            objectName: "billField"
                            view: contentView
                            Layout.maximumWidth: column.width / 2
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.bottomMargin: Constants.lineSpace * 2

                        Label { text: qsTr("People") }
                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "peopleCount"
                            // qint64 in UserSettings, which this qmllint cannot type.
                            text: String(UserSettings.people) // qmllint disable type
                            horizontalAlignment: Text.AlignRight
                            rightPadding: 16
                            font.pixelSize: Constants.fontSize3
                            font.bold: true
                        }
                        PeopleButton {
                            objectName: "minusButton"
                            icon.name: "list-remove"
                            onClicked: contentView.minusButton()
                        }
                        PeopleButton {
                            objectName: "plusButton"
                            icon.name: "list-add"
                            onClicked: contentView.plusButton()
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true

                        Label { text: qsTr("Service") }
                        Item { Layout.fillWidth: true }
                        SegmentedPicker {
                            objectName: "servicePicker"
                            Layout.preferredWidth: 230
                            Layout.preferredHeight: 40
                            segments: [
                                { iconName: "dialog-cancel", tag: Constants.segServicePoor, objectName: "servicePoor" },
                                { iconName: "dialog-ok", tag: Constants.segServiceGood, objectName: "serviceGood" },
                                { iconName: "games-highscores", tag: Constants.segServiceExcellent, objectName: "serviceExcellent" }
                            ]
                            // qint64 in UserSettings, which this qmllint cannot type.
                            currentTag: UserSettings.service // qmllint disable type
                            onPicked: tag => {
                                if (UserSettings.service !== tag)
                                    UserSettings.service = tag
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.bottomMargin: Constants.lineSpace * 2

                        Item { Layout.fillWidth: true }
                        Label {
                            objectName: "serviceName"
                            // qint64 in UserSettings, which this qmllint cannot type.
                            text: Formatting.strService(UserSettings.service) // qmllint disable type
                            font.pixelSize: Constants.fontSize1
                            font.italic: true
                        }
                    }

                    ResultCard {
                        objectName: "resultCard"
                        view: contentView
                        Layout.fillWidth: true
                        Layout.bottomMargin: Constants.lineSpace * 3
                    }

                    OptionSwitchRow {
                        objectName: "everyoneRow"
                        text: qsTr("Everyone pays the tip")
                        wraps: true
                        checked: UserSettings.tipFromEveryone
                        onToggled: value => UserSettings.tipFromEveryone = value
                    }
                    OptionSwitchRow {
                        objectName: "roundTipRow"
                        text: qsTr("Round up tip")
                        checked: UserSettings.roundTip
                        onToggled: value => UserSettings.roundTip = value
                    }
                    OptionSwitchRow {
                        objectName: "roundShareRow"
                        text: qsTr("Round up share")
                        checked: UserSettings.roundShare
                        onToggled: value => UserSettings.roundShare = value
                    }
                }
            }
        }

        Item {
            id: bottomBar
            objectName: "bottomBar"
            Layout.fillWidth: true
            implicitHeight: childrenRect.height

            CalculatorBottomBar {
                width: parent.width
                view: contentView
            }
        }
    }
}
