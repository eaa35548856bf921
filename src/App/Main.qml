import QtQuick
import QtQuick.Controls
import Varnel

ApplicationWindow {
    id: window
    width: 500
    height: 800
    visible: true
    title: GlobalModel.appName
}
