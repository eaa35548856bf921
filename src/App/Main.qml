import QtQuick
import QtQuick.Controls
import Varnel

ApplicationWindow {
    id: window
    // 500 x 800, or less tall where the screen it opens on is lower; the
    // calculator's appear action gives it the same as its minimum size.
    readonly property size firstSize: WindowScenes.firstSize(window, Qt.size(500, 800))
    width: firstSize.width
    height: firstSize.height
    visible: true
    title: GlobalModel.appName

    // Each time the content is shown: the stored theme, then all settings.
    onVisibleChanged: if (visible) VarnelApp.contentAppeared()

    // The Help menu's command.
    Action {
        id: helpOnWebsite
        text: qsTr("Help on website")
        icon.name: "help-contents"
        onTriggered: VarnelApp.helpOnWebsite()
    }

    // The command's key, F1, works from anywhere in the window: also over a
    // sheet or a dialog, whose popups hold back a shortcut of the window's.
    Shortcut {
        // StandardKey is the engine's own, unknown to this qmllint.
        sequences: [StandardKey.HelpContents] // qmllint disable unqualified
        context: Qt.ApplicationShortcut
        onActivated: helpOnWebsite.trigger()
    }

    // F10 opens the menu bar, as Alt with a title's letter opens its menu.
    Shortcut {
        sequence: "F10"
        onActivated: (bar.itemAt(0) as MenuBarItem).triggered()
    }

    menuBar: MenuBar {
        id: bar
        delegate: MenuBarItem {
            id: title
            // Qt 6.4's bar keeps a title that is under the pointer when its
            // menu closes (Escape) current: highlighted after the pointer
            // has gone, and opened again only by a second click. A disabled
            // title counts as not under the pointer, so it is disabled while
            // the menu closes; these handlers run before the bar's own.
            Connections {
                target: title.menu
                function onAboutToHide() { title.enabled = false }
                function onClosed() { title.enabled = true }
            }
        }
        Menu {
            title: qsTr("&Help")
            // Its item is made at the first opening, not at start.
            onAboutToShow: if (count === 0) addAction(helpOnWebsite)
        }
    }

    CalculatorScreen {
        id: content
        anchors.fill: parent
        viewContext: VarnelApp.viewContext
        Component.onCompleted: VarnelApp.contentBuilt(content)
    }

    // What the app must tell once (a store that saves nothing, settings
    // that cannot be kept), one notice after the other.
    OkAlert {
        id: notice
        objectName: "noticeAlert"
        title: VarnelApp.noticeTitle
        message: VarnelApp.noticeMessage

        readonly property bool pending: VarnelApp.noticeTitle !== ""
        onPendingChanged: if (pending) open()
        Component.onCompleted: if (pending) open()
        onClosed: {
            VarnelApp.dismissNotice()
            // This qmllint describes callLater as a value, not a method.
            if (pending)
                Qt.callLater(open) // qmllint disable type
        }
    }
}
