import QtQuick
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

    anchors.fill: parent
    anchors.margins: -look.gap - look.width
    radius: ring.shapeRadius + look.gap + look.width
    visible: look.shown
    color: Design.clear
    border.width: look.width
    border.color: look.color
    antialiasing: true
    Accessible.ignored: true
}
