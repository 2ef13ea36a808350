// A placeholder row of the people pane: a face, a name bar of its index's width and the
// toggles' place; static.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: row

    required property var modelData

    height: 46
    Accessible.ignored: true

    Rectangle {
        id: face
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 16
        color: Design.paneFill
    }
    Rectangle {
        anchors.left: face.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: row.modelData
        height: 11
        radius: 5
        color: Design.paneFill
    }
    Rectangle {
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        height: 24
        radius: 12
        color: Design.paneFill
    }
}
