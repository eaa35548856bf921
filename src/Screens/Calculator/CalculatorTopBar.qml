pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Varnel

// The top bar: Settings at the leading end; Clear, Copy and Share at the
// trailing end, each with what it presents.
ToolBar {
    id: bar

    required property ContentView view

    position: ToolBar.Header

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolbarIconButton {
            id: settingsButton
            objectName: "settingsButton"
            text: qsTr("Settings")
            icon.name: "preferences-system-symbolic"
            onClicked: bar.view.showSettings = !bar.view.showSettings
        }

        Item { Layout.fillWidth: true }

        ToolbarIconButton {
            id: clearButton
            objectName: "clearButton"
            text: qsTr("Clear")
            icon.name: "edit-undo"
            onClicked: bar.view.showClear = !bar.view.showClear
        }

        ToolbarIconButton {
            id: copyButton
            objectName: "copyButton"
            text: qsTr("Copy")
            icon.name: "edit-copy"
            onClicked: bar.view.copyButton()
        }

        ToolbarIconButton {
            objectName: "shareButton"
            text: qsTr("Share")
            icon.name: "document-share"
            onClicked: bar.view.shareButton()
        }
    }

    LazyPopup {
        anchor: clearButton
        shown: bar.view.showClear
        popup: Component {
            ClearConfirmation {
                view: bar.view
                onClosed: bar.view.showClear = false
            }
        }
    }

    LazyPopup {
        anchor: copyButton
        shown: bar.view.showCopied
        popup: Component {
            OkAlert {
                objectName: "copiedAlert"
                title: qsTr("The information has been copied to the clipboard for pasting into other apps.")
                onClosed: bar.view.showCopied = false
            }
        }
    }

    ShareSheet {
        id: shareSheet
    }

    Connections {
        target: bar.view
        function onShareRequested(text) {
            shareSheet.activityItem = text
            shareSheet.isPresented = true
        }
    }

    Sheet {
        anchor: settingsButton
        shown: bar.view.showSettings
        onClosed: bar.view.showSettings = false
        page: Component {
            SettingsScreen {
                refreshInfo: bar.view.refreshInfo
                onRefreshInfoChanged: bar.view.refreshInfo = refreshInfo
            }
        }
    }
}
