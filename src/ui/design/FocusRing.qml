import QtQuick
import QtQuick.Shapes
import Vorn.Design

// The kit's focus ring round its parent: shown while `control` (the parent unless told) is
// enabled and holds the focus with its mark shown (`FocusMark`), after any key. `shapeRadius` is
// the corner radius of the shape it follows. Draw it where the control's dimming does not reach
// (a dimmed row dims its content, not itself): the ring is at full strength. It is no control.
Rectangle {
    id: ring

    property Item control: ring.parent
    property real shapeRadius: 0
    // Shown also while the focus is on an item inside the control (a choice's chosen segment).
    property bool within: false
    readonly property alias look: look

    FocusRingLook {
        id: look
        item: ring.control
        within: ring.within
    }

    // The software renderer draws a scaled rounded border from a picture of its corners, in
    // blocks on their diagonals (an icon button grows as it takes the focus): there the border is
    // clear and the ring is the same outline drawn as a shape, only while it shows.
    readonly property bool outlined: Rules.not_(Rules.drawsShaderEffects(ring.GraphicsInfo.api))

    anchors.fill: parent
    anchors.margins: -look.gap - look.width
    radius: ring.shapeRadius + look.gap + look.width
    visible: look.shown
    color: Design.clear
    border.width: look.width
    border.color: Rules.pickColor(ring.outlined, Design.clear, look.color)
    antialiasing: true
    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        active: Rules.both(ring.outlined, ring.visible)
        sourceComponent: Shape {
            // qmllint disable unqualified
            ShapePath {
                fillRule: ShapePath.OddEvenFill
                strokeColor: Design.clear
                fillColor: look.color
                PathSvg { path: Rules.ringPath(ring.width, ring.height, ring.radius, look.width) }
            }
        }
    }
}
