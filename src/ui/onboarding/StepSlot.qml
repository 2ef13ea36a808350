// One step's place in the canvas: the step comes in and leaves with the kit's appear
// transition (a scale from 0.98 about the centre with a fade; a fade alone under reduce
// motion) on the gentle preset; while it leaves it is inert and not shown (it takes no Tab,
// press or key and is hidden from the accessibility tree), drawn as it was. A step given as a
// component is built when it comes in and dropped once it has left, so each visit gets a new
// view and only the shown steps cost anything.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: slot

    property bool shown: false
    property Component step: null
    default property alias content: holder.data

    TransitionLook {
        id: look
        item: slot
        kind: "appear"
        motion: "gentle"
        shown: slot.shown
    }
    Item {
        id: holder
        objectName: "stepContent"
        anchors.fill: parent
        enabled: look.shown
        // Each step comes in with the keyboard on its first control.
        LayerFocus.opens: true
        DesignEnvironment.shown: look.shown
        DesignEnvironment.backdrop: Rules.not_(look.shown)
        visible: false
        opacity: look.hiddenOpacity
        scale: look.removalScale

        Loader {
            anchors.fill: parent
            active: hold.present
            sourceComponent: slot.step
        }
    }
    // The view lives while the step shows or fades, the same view from its coming in to its
    // leaving; it goes on the turn after its fade-out has ended.
    FadeHold {
        id: hold
        shown: look.shown
        fading: holder.visible
    }
    states: State {
        name: "shown"
        when: look.shown
        PropertyChanges { target: holder; visible: true; opacity: 1; scale: 1 } // qmllint disable type unqualified
    }
    transitions: [
        Transition {
            to: "shown"
            SequentialAnimation {
                PropertyAction { target: holder; property: "visible" }
                ParallelAnimation {
                    NumberAnimation {
                        target: holder
                        property: "opacity"
                        from: look.hiddenOpacity
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        target: holder
                        property: "scale"
                        from: look.insertScale
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                }
            }
        },
        Transition {
            from: "shown"
            SequentialAnimation {
                ParallelAnimation {
                    NumberAnimation {
                        target: holder
                        property: "opacity"
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                    NumberAnimation {
                        target: holder
                        property: "scale"
                        duration: look.duration
                        easing: look.easing // qmllint disable type unqualified
                    }
                }
                PropertyAction { target: holder; property: "visible" }
            }
        }
    ]
}
