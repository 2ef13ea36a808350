import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

// A loaded view that comes and goes with a fade on a motion preset (the reduced ease-in-out
// under reduce motion). The view is made when it is shown and released once its fade-out has
// run; the state it starts in is not animated. It takes room only while shown, so views
// swapped in one place cross-fade over each other.
Item {
    id: slot

    property bool shown: false
    // False until `shown` first changes: the state it starts in is not animated.
    property bool moved: false
    property bool present: false
    property string motion: look.quick
    property alias sourceComponent: loader.sourceComponent
    readonly property alias item: loader.item

    SettingsLook {
        id: look
    }

    onShownChanged: slot.moved = true

    implicitWidth: loader.implicitWidth
    implicitHeight: Rules.pickNumber(slot.shown, loader.height, 0)

    Loader {
        id: loader
        width: slot.width
        active: slot.present
        visible: slot.present
        // Fading out, the view is inert and not shown (it takes no Tab, press or key and is
        // hidden from the accessibility tree), drawn as it was.
        enabled: slot.shown
        DesignEnvironment.shown: slot.shown
        DesignEnvironment.backdrop: Rules.not_(slot.shown)
    }

    states: State {
        name: "shown"
        when: slot.shown
        PropertyChanges { target: slot; present: true }
        PropertyChanges { target: loader; opacity: 1 }
    }
    transitions: [
        Transition {
            to: "shown"
            SequentialAnimation {
                PropertyAction { target: slot; property: "present" }
                NumberAnimation {
                    target: loader
                    property: "opacity"
                    from: 0
                    duration: Rules.pickNumber(slot.moved, Design.motionDuration(slot.motion, slot.DesignEnvironment.reduceMotion), 0)
                    easing: Design.motionEasing(slot.motion, slot.DesignEnvironment.reduceMotion)
                }
            }
        },
        Transition {
            from: "shown"
            SequentialAnimation {
                NumberAnimation {
                    target: loader
                    property: "opacity"
                    to: 0
                    duration: Rules.pickNumber(slot.moved, Design.motionDuration(slot.motion, slot.DesignEnvironment.reduceMotion), 0)
                    easing: Design.motionEasing(slot.motion, slot.DesignEnvironment.reduceMotion)
                }
                PropertyAction { target: slot; property: "present" }
            }
        }
    ]
}
