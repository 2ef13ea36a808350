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

    // Only the face it shows is made: the others would stay in the scene as hidden items that
    // every frame walks past.
    Loader {
        anchors.centerIn: parent
        active: root.isAvatar
        sourceComponent: Avatar {
            name: root.name
            photo: root.photo
            size: root.size
            namesOnHover: true
        }
    }
    Loader {
        anchors.centerIn: parent
        active: root.isGroupMark
        sourceComponent: GroupMark {
            group: root.group
            photo: root.photo
            size: root.size
        }
    }
    Loader {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        active: root.isStack
        sourceComponent: GroupStack {
            objectName: "faceStack"
            group: root.group
            groupPhoto: root.groupPhoto
            person: root.name
            personPhoto: root.photo
            size: root.inner
        }
    }
}
