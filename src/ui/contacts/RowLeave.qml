// The leave of a row gone from its list, played where the row stood: a fade while it shrinks to
// the transition's removal scale (a plain fade under reduce motion) on a motion preset; then
// `gone`, and the rows below close up. A row that comes back before the end returns as it was.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

StateGroup {
    id: leave

    required property Item item
    property bool leaving: false
    property string kind
    property string motion

    signal gone()

    // Not named `look`: a user's bindings would read it in place of their own `look`.
    readonly property TransitionLook leaveLook: TransitionLook {
        item: leave.item
        kind: leave.kind
        shown: true
    }

    states: State {
        name: "leaving"
        when: leave.leaving
        PropertyChanges { target: leave.item; opacity: leave.leaveLook.hiddenOpacity; scale: leave.leaveLook.removalScale } // qmllint disable type unqualified
    }
    transitions: Transition {
        SequentialAnimation {
            ParallelAnimation {
                NumberAnimation {
                    target: leave.item
                    properties: "opacity,scale"
                    duration: Design.motionDuration(leave.motion, leave.leaveLook.reduceMotion)
                    easing: Design.motionEasing(leave.motion, leave.leaveLook.reduceMotion) // qmllint disable type unqualified
                }
            }
            // The Qt 6.4 linter has no type for a script action's script.
            ScriptAction { script: leave.gone() } // qmllint disable
        }
    }
}
