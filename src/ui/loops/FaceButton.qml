import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The face of a loop card: a person, a group's mark, or a person on their group's mark; a
// known contact's face is a button that opens their profile.
VornPressable {
    id: root

    property bool isAvatar: true
    property bool isGroupMark: false
    property bool isStack: false
    property string name
    property string photo
    property string group
    property string groupPhoto
    property real size
    property real inner
    property bool isButton: false
    property string spoken
    signal activated()

    implicitWidth: root.size
    implicitHeight: root.size
    text: root.spoken
    ringRadius: root.size
    takesPresses: root.isButton
    Accessible.ignored: !root.isButton
    onClicked: root.activated()

    Avatar {
        anchors.centerIn: parent
        visible: root.isAvatar
        name: root.name
        photo: root.photo
        size: root.size
        namesOnHover: true
    }
    GroupMark {
        anchors.centerIn: parent
        visible: root.isGroupMark
        group: root.group
        photo: root.photo
        size: root.size
    }
    GroupStack {
        objectName: "faceStack"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.isStack
        group: root.group
        groupPhoto: root.groupPhoto
        person: root.name
        personPhoto: root.photo
        size: root.inner
    }
}
