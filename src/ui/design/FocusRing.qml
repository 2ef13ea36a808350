import QtQuick
import Vorn.Design

// The ring a kit control draws around its shape while it holds keyboard focus: `look` is the
// control's pressable look, `radius` the corner radius of the shape it follows.
Rectangle {
    id: ring

    required property PressableLook look

    anchors.fill: parent
    anchors.margins: -ring.look.ringGap - ring.look.ringWidth
    visible: ring.look.ringShown
    color: Design.clear
    border.width: ring.look.ringWidth
    border.color: ring.look.ringColor
    antialiasing: true
    Accessible.ignored: true
}
