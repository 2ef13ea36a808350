// A backdrop of 96 small stars that twinkle while live, on screen and motion is allowed, kept
// clear of the caller's rectangles (in the field's own coordinates).
import QtQuick
import Vorn.Design

StarFieldCanvas {
    shown: DesignEnvironment.onScreen
    reduceMotionOverride: DesignEnvironment.reduceMotionOverride
    Accessible.ignored: true
}
