import QtQuick
import QtQuick.Window
import Vorn.Panel

Window {
    id: window

    required property PanelEntry panel

    objectName: "panelWindow"
    title: window.panel.title
    color: window.panel.windowColor
    visible: false

    NumberAnimation on opacity {
        running: window.panel.fading
        to: window.panel.fadeTarget
        duration: window.panel.fadeMilliseconds
        onFinished: window.panel.fadeFinished()
    }

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: window.panel.backdropColor
    }
}
