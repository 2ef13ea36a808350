import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A vertical scroll bar, there only while something scrolls. While the desktop prefers overlay
// scroll bars it is a thin pale knob without a track, brighter while dragged, shown while the
// surface scrolls or the bar is hovered and fading out a moment after; otherwise the plain bar,
// track and knob, always shown.
T.ScrollBar {
    id: bar

    readonly property var look: Rules.scrollBar(bar.DesignEnvironment.overlayScrollBars, bar.active, bar.size)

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
}
