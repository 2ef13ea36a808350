// The assistant is busy: the dot loader beside a line of shining text, read out as the text.
import QtQuick
import Vorn.Design

Item {
    id: root

    property alias text: shine.text
    property alias font: shine.font
    property alias lineHeight: shine.lineHeight
    property color color: Design.secondary
    property color lit: Design.primary
    property alias size: loader.size

    WorkingLineLook { id: look }

    implicitWidth: loader.width + look.spacing + shine.implicitWidth
    implicitHeight: Math.max(loader.height, shine.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: shine.text

    DotLoader {
        id: loader
        anchors.verticalCenter: parent.verticalCenter
        size: look.size
        color: root.color
    }
    ShineText {
        id: shine
        x: loader.width + look.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.width - x)
        height: implicitHeight
        font: look.font
        color: root.color
        lit: root.lit
        Accessible.ignored: true
    }
}
