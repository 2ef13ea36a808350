import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A vertical scroll bar, there only while something scrolls. While the desktop prefers overlay
// scroll bars it is a thin pale knob without a track, brighter while dragged, shown while the
// surface scrolls or the bar is hovered and fading out a moment after; otherwise the plain bar,
// track and knob, always shown. A bar that `flashes` (a sheet's) also shows its knob for a
// moment each time its surface comes into view with something to scroll, so a row cut by the
// surface's edge is seen to scroll on.
T.ScrollBar {
    id: bar

    property bool flashes: false
    property bool flashing: false
    readonly property var look: Rules.scrollBar(bar.DesignEnvironment.overlayScrollBars, Rules.either(bar.active, bar.flashing),
                                                bar.size)
    // Whether something scrolls, apart from the flash it starts.
    readonly property bool scrolls: Rules.scrollBar(bar.DesignEnvironment.overlayScrollBars, false, bar.size).present

    orientation: Qt.Vertical
    implicitWidth: 15
    visible: bar.look.present
    policy: Rules.pickPolicy(bar.DesignEnvironment.overlayScrollBars)
    Accessible.ignored: true

    background: Rectangle {
        color: bar.look.track
    }
    contentItem: Item {
        id: knob
        objectName: "scrollKnob"
        implicitWidth: 15
        opacity: 0
        Rectangle {
            readonly property var part: Rules.faintKnob(0, knob.height, knob.width, bar.pressed, bar.look.faint)
            visible: part.visible
            x: part.x
            y: part.y
            width: part.width
            height: part.height
            radius: part.width
            color: part.color
        }
    }
    states: State {
        name: "shown"
        when: bar.look.shown
        PropertyChanges { target: knob; opacity: 1 }
    }
    transitions: Transition {
        from: "shown"
        SequentialAnimation {
            PauseAnimation { duration: bar.look.fadeDelay }
            NumberAnimation { target: knob; property: "opacity"; duration: bar.look.fadeDuration }
        }
    }
    StateGroup {
        states: State {
            name: "flash"
            when: Rules.both(bar.flashes, Rules.both(bar.DesignEnvironment.live, bar.scrolls))
        }
        transitions: [
            Transition {
                to: "flash"
                SequentialAnimation {
                    PropertyAction { target: bar; property: "flashing"; value: true }
                    PauseAnimation { duration: bar.look.flashHold }
                    PropertyAction { target: bar; property: "flashing"; value: false }
                }
            },
            Transition {
                from: "flash"
                PropertyAction { target: bar; property: "flashing"; value: false }
            }
        ]
    }
}
