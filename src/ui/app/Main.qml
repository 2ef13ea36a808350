import QtQuick
import QtQuick.Controls
import Vorn.App

ApplicationWindow {
    id: window

    required property CounterViewModel counter

    width: 480
    height: 300
    visible: true
    title: window.counter.title
    color: window.counter.backgroundColor

    Column {
        anchors.centerIn: parent
        spacing: 20

        Label {
            objectName: "counterLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: window.counter.label
            color: window.counter.textColor
            font.pixelSize: 22
        }

        Button {
            objectName: "counterButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: window.counter.actionTitle
            enabled: window.counter.canPress
            onClicked: window.counter.press()
        }
    }
}
