// Three dots pulsing in a travelling wave while work is under way; still with reduced motion.
import QtQuick
import Vorn.Design

Row {
    id: root

    readonly property bool envOnScreen: DesignEnvironment.onScreen
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias meaning: look.meaning
    property alias dotSize: look.dotSize

    WaitingDotsLook {
        id: look
        reduceMotion: root.envReduceMotion
        shown: root.envOnScreen
    }
    FrameAnimation {
        running: look.moving
        onTriggered: look.tick()
    }

    spacing: look.spacing
    Accessible.ignored: true

    Rectangle { width: look.dotSize; height: look.dotSize; radius: look.dotRadius; color: look.color; opacity: look.opacity0 }
    Rectangle { width: look.dotSize; height: look.dotSize; radius: look.dotRadius; color: look.color; opacity: look.opacity1 }
    Rectangle { width: look.dotSize; height: look.dotSize; radius: look.dotRadius; color: look.color; opacity: look.opacity2 }
}
