// The group's mark with the sender's avatar overlapping it on a ring of the solid surface.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias group: look.group
    property string groupPhoto
    property alias person: look.person
    property string personPhoto
    property alias size: look.size

    GroupMarkLook { id: look }

    implicitWidth: look.stackWidth
    implicitHeight: look.size
    Accessible.role: Accessible.Graphic
    Accessible.name: look.label

    GroupMark {
        group: root.group
        photo: root.groupPhoto
        size: look.size
        Accessible.ignored: true
    }
    Rectangle {
        x: look.inner - look.ring
        y: -look.ring
        width: look.ringSide
        height: look.ringSide
        radius: width
        color: look.ringColor
        Accessible.ignored: true
    }
    Avatar {
        x: look.inner
        name: root.person
        photo: root.personPhoto
        size: look.size
        Accessible.ignored: true
    }
    HoverHandler { id: hover }
    TooltipTip {
        item: root
        text: look.tooltip
        hovering: hover.hovered
    }
}
