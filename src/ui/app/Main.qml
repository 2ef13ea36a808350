import QtQuick
import QtQuick.Controls
import Vorn.App

ApplicationWindow {
    id: window

    required property AppEntry app

    width: 480
    height: 300
    visible: true
    title: window.app.counter.title
    color: window.app.counter.backgroundColor

    Column {
        anchors.centerIn: parent
        spacing: 20

        Label {
            objectName: "counterLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: window.app.counter.label
            color: window.app.counter.textColor
            font.pixelSize: 22
        }

        Button {
            objectName: "counterButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: window.app.counter.actionTitle
            enabled: window.app.counter.canPress
            onClicked: window.app.counter.press()
        }
    }
}
