// A small square of dots in which three bright comets chase each other around the ring; a still
// ring while the window is hidden or covered, or the system reduces motion.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick value types nor ids reached from a delegate.
// qmllint disable type unqualified

Item {
    id: root

    property alias size: look.side
    property alias color: look.color
    readonly property alias moving: gate.moving

    MotionGate { id: gate; item: root }
    DotLoaderLook {
        id: look
        moving: gate.moving
        systemReduceMotion: gate.systemReduceMotion
    }
    FrameAnimation {
        running: look.moving
        onTriggered: look.tick()
    }

    implicitWidth: look.side
    implicitHeight: look.side
    Accessible.ignored: true

    Repeater {
        model: look.dots
        Rectangle {
            required property var modelData
            required property int index
            x: modelData.x
            y: modelData.y
            width: modelData.side
            height: modelData.side
            radius: modelData.radius
            color: look.color
            opacity: look.opacities[index]
        }
    }
}
