import QtQuick
import QtQuick.Controls
import Varnel

ApplicationWindow {
    id: window
    width: 500
    height: 800
    visible: true
    title: GlobalModel.appName

    // Each time the content is shown: the stored theme, then all settings.
    onVisibleChanged: if (visible) VarnelApp.contentAppeared()

    menuBar: MenuBar {
        Menu {
            title: qsTr("Help")

            Action {
                id: helpOnWebsite
                text: qsTr("Help on website")
                icon.name: "help-contents"
                // StandardKey is the engine's own, unknown to this qmllint.
                shortcut: StandardKey.HelpContents // qmllint disable unqualified
                onTriggered: VarnelApp.helpOnWebsite()
            }
        }
    }

    CalculatorScreen {
        id: content
        anchors.fill: parent
        viewContext: VarnelApp.viewContext
        Component.onCompleted: VarnelApp.contentBuilt(content)
    }
}
