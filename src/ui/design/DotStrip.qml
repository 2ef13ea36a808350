import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The dots beside the mascot; a wave of brightness runs toward it while work is under way.
// Decorative.
Row {
    id: strip

    property string phase: "idle"
    property bool zuduviIsLeading: true
    property int count: 5
    // -1: every dot shows.
    property int shown: -1
    readonly property bool animates: Rules.dotsAnimate(strip.phase, strip.DesignEnvironment.reduceMotion,
                                                       strip.DesignEnvironment.onScreen)
    property real time: -1

    height: 16
    spacing: 7
    Accessible.ignored: true

    FrameAnimation {
        running: strip.animates
        onTriggered: strip.time = Design.clockReferenceSeconds()
        onRunningChanged: strip.time = -1
    }
    Repeater {
        model: strip.count
        delegate: Rectangle {
            required property int index
            readonly property real diameter: Rules.dotDiameter(index, strip.count, strip.zuduviIsLeading)
            anchors.verticalCenter: parent.verticalCenter
            width: diameter
            height: diameter
            radius: diameter / 2
            color: Rules.dotColor(strip.phase)
            opacity: Rules.dotOpacity(index, strip.count, strip.zuduviIsLeading, strip.shown,
                                      Rules.pickNumber(strip.animates, strip.time, -1))
            Behavior on color {
                ColorAnimation {
                    duration: Design.motionDuration("gentle", strip.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing("gentle", strip.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
                }
            }
        }
    }
}
