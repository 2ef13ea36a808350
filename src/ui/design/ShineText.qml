// A line of text with a bright band sweeping across it every 2.6 s; only the resting text while
// the window is hidden or covered, or the system reduces motion. Cut at the tail when too wide.
import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design

Item {
    id: root

    property alias text: look.text
    property alias font: look.font
    property alias lineHeight: look.lineHeight
    property alias color: look.color
    property alias lit: look.lit
    property alias shineLook: look
    readonly property alias moving: gate.moving

    MotionGate { id: gate; item: root }
    ShineLook {
        id: look
        width: root.width
        moving: gate.moving
        color: Design.secondary
        lit: Design.primary
    }
    FrameAnimation {
        running: look.moving
        onTriggered: look.tick()
    }

    implicitWidth: look.naturalWidth
    implicitHeight: look.naturalHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: look.text

    Text {
        id: base
        anchors.fill: parent
        text: look.text
        textFormat: Text.PlainText
        font: look.font
        color: look.color
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    component BrightLine: Text {
        id: brightLine
        required property ShineLook look
        text: brightLine.look.text
        textFormat: Text.PlainText
        font: brightLine.look.font
        color: brightLine.look.lit
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    readonly property bool shaded: Rules.drawsShaderEffects(root.GraphicsInfo.api)
    BrightLine {
        id: bright
        anchors.fill: parent
        visible: false
        look: look
    }
    Item {
        id: pane
        anchors.fill: parent
        visible: false
        Rectangle {
            x: look.bandX
            width: look.bandWidth
            height: pane.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: look.clear }
                GradientStop { position: look.middle; color: look.opaque }
                GradientStop { position: 1; color: look.clear }
            }
        }
    }
    OpacityMask {
        anchors.fill: parent
        visible: Rules.both(look.moving, root.shaded)
        source: bright
        maskSource: pane
    }
    // Where the renderer draws no shader pass, the bright text in slices across the band.
    Loader {
        anchors.fill: parent
        active: Rules.both(look.moving, Rules.not_(root.shaded))
        sourceComponent: BandSlices {
            // qmllint disable unqualified
            at: look.bandX
            bandWidth: look.bandWidth
            middle: look.middle
            // Inside the slice's component, `look` would be the line's own property.
            content: Component { BrightLine { look: root.shineLook } }
        }
    }
}
