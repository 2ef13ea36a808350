// A backdrop of 96 small stars that twinkle while live, on screen and motion is allowed, kept
// clear of the caller's rectangles (in the field's own coordinates).
import QtQuick
import Vorn.Design

StarFieldCanvas {
    id: root

    shown: DesignEnvironment.onScreen
    reduceMotionOverride: DesignEnvironment.reduceMotionOverride
    Accessible.ignored: true

    FrameAnimation {
        running: root.twinkles
        onTriggered: root.tick()
    }
}
