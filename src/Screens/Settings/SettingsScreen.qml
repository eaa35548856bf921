pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The settings screen, the page of the settings sheet: a header with
// "Done" and the form of five sections. Every control writes its setting at
// once; closing the sheet, however it closes, inverts refreshInfo.
Pane {
    id: screen
    objectName: "settingsScreen"

    // The sheet the screen is shown in; "Done" closes it.
    property Popup sheet
    // Tied to the calculator's by the code that makes the screen.
    property alias refreshInfo: settingsView.refreshInfo
    property alias view: settingsView

    padding: 0

    SettingsView { id: settingsView }

    Connections {
        target: screen.sheet
        function onClosed() { settingsView.disappeared() }
    }

    // Tab may move the focus to a control out of view: scroll it in.
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            const item = screen.Window.activeFocusItem
            if (!item || !form.contains(form.mapFromItem(item, 0, 0)))
                return
            const flickable = scroll.contentItem as Flickable
            const top = item.mapToItem(flickable.contentItem, 0, 0).y - form.padding
            const bottom = top + item.height + 2 * form.padding
            if (top < flickable.contentY)
                flickable.contentY = Math.max(0, top)
            else if (bottom > flickable.contentY + flickable.height)
                flickable.contentY = Math.min(bottom - flickable.height, flickable.contentHeight - flickable.height)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "settingsTitle"
                text: qsTr("Settings")
                font.pixelSize: Constants.fontSize3 + 6
                font.bold: true
                padding: 16
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "settingsDone"
                text: qsTr("Done")
                flat: true
                Layout.rightMargin: 15
                onClicked: screen.sheet.close()
            }
        }

        ScrollView {
            id: scroll
            objectName: "settingsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            font.pixelSize: Constants.fontSize1

            Item {
                implicitWidth: scroll.availableWidth
                implicitHeight: form.implicitHeight + 2 * form.padding

                ColumnLayout {
                    id: form
                    objectName: "settingsForm"
                    readonly property real padding: 16
                    x: padding
                    y: padding
                    width: parent.width - 2 * padding
                    spacing: 0

                    SettingsSection {
                        objectName: "generalSection"
                        title: qsTr("GENERAL")

                        SettingsSwitchRow {
                            objectName: "iCloudRow"
                            text: qsTr("Sync with iCloud")
                            checked: settingsView.iCloud
                            onToggled: value => settingsView.iCloud = value
                            Component.onCompleted: settingsView.iCloudRowAppeared()
                        }
                        SettingsSwitchRow {
                            objectName: "currencyRow"
                            text: qsTr("Currency symbol ") + Constants.currencySymbol
                            checked: UserSettings.showCurrency
                            onToggled: value => UserSettings.showCurrency = value
                        }
                        SettingsSwitchRow {
                            objectName: "highlightRow"
                            text: qsTr("Highlight sums")
                            checked: UserSettings.highlightSums
                            onToggled: value => UserSettings.highlightSums = value
                        }
                    }

                    SettingsSection {
                        objectName: "goodSection"
                        title: qsTr("GOOD SERVICE")
                        footer: qsTr("Specify what percentage of the bill the tip should be for a good service.")

                        PercentageSliderRow {
                            objectName: "good"
                            label: qsTr("Good")
                            value: settingsView.sGood
                            // qint64 in UserSettings, which this qmllint cannot type.
                            stored: UserSettings.serviceGood // qmllint disable type
                            onMoved: value => settingsView.sGood = value
                            Component.onCompleted: settingsView.goodSliderAppeared()
                        }
                    }

                    SettingsSection {
                        objectName: "excellentSection"
                        title: qsTr("EXCELLENT SERVICE")
                        footer: qsTr("Specify what percentage of the bill the tip should be for an excellent service.")

                        PercentageSliderRow {
                            objectName: "excellent"
                            label: qsTr("Excellent")
                            value: settingsView.sExcellent
                            // qint64 in UserSettings, which this qmllint cannot type.
                            stored: UserSettings.serviceExcellent // qmllint disable type
                            onMoved: value => settingsView.sExcellent = value
                            Component.onCompleted: settingsView.excellentSliderAppeared()
                        }
                    }

                    SettingsSection {
                        objectName: "themeSection"
                        title: qsTr("THEME")

                        Repeater {
                            model: [
                                { name: qsTr("System"), theme: 0, objectName: "themeSystem" },
                                { name: qsTr("Dark"), theme: 2, objectName: "themeDark" },
                                { name: qsTr("Light"), theme: 1, objectName: "themeLight" }
                            ]
                            ThemeRow {
                                required property var modelData
                                objectName: modelData.objectName
                                text: modelData.name
                                // qint64 in UserSettings, which this qmllint cannot type.
                                selected: UserSettings.theme === modelData.theme // qmllint disable type
                                onClicked: settingsView.selectTheme(modelData.theme)
                            }
                        }
                    }

                    SettingsSection {
                        objectName: "aboutSection"
                        title: qsTr("ABOUT")

                        Label {
                            objectName: "copyright"
                            text: GlobalModel.copyrightStr
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            Layout.bottomMargin: 8
                            wrapMode: Text.WordWrap
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.bottomMargin: 8
                            Label { text: qsTr("Version") }
                            Item { Layout.fillWidth: true }
                            Label {
                                objectName: "versionText"
                                text: AppVersion.version()
                            }
                        }
                        FormButtonRow {
                            id: helpButton
                            objectName: "helpButton"
                            text: qsTr("Help")
                            Layout.fillWidth: true
                            contentItem: Label {
                                text: helpButton.text
                                color: helpButton.palette.link
                            }
                            onClicked: settingsView.openHelp()
                        }
                    }
                }
            }
        }
    }

    LazyPopup {
        anchor: helpButton
        shown: settingsView.helpProblem !== ""
        popup: Component {
            OkAlert {
                objectName: "helpNotOpenedAlert"
                title: GlobalModel.helpNotOpenedTitle()
                message: settingsView.helpProblem
                onClosed: settingsView.helpProblem = ""
            }
        }
    }
}
