// A group chat's round mark: its photo through the avatar, else two people on the group's tint.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias group: look.group
    property string photo
    property alias size: look.size

    GroupMarkLook { id: look }

    implicitWidth: look.size
    implicitHeight: look.size

    Avatar {
        visible: Rules.present(root.photo)
        anchors.fill: parent
        name: root.group
        photo: root.photo
        size: look.size
    }
    Rectangle {
        visible: Rules.not_(Rules.present(root.photo))
        anchors.fill: parent
        radius: look.size
        color: look.background
        Accessible.ignored: true
        Symbol {
            anchors.fill: parent
            name: look.symbol
            size: look.symbolSize
            weight: look.symbolWeight
            color: look.ink
        }
    }
}
