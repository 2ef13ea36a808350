import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A part of the home that comes and goes with a fade: the quick ease-out, or the reduced
// ease-in-out under reduce motion. `present` stays true until the fade-out has run, so a
// loader inside keeps its view while it fades; shown from the start it does not fade in.
Item {
    id: root

    property bool shown: true
    property bool present: true
    // False until `shown` first changes after the part is made: the state it starts in is not
    // animated, whether `shown` is given or bound (a binding's first value is no change).
    property bool moved: false
    property bool made: false
    default property alias content: holder.data

    onShownChanged: root.moved = root.made
    Component.onCompleted: root.made = true

    HomeLook { id: look }

    Item {
        id: holder
        objectName: "fadingContent"
        anchors.fill: parent
        // Fading out, the part is inert and not shown (it takes no Tab, press or key and is
        // hidden from the accessibility tree), drawn as it was.
        enabled: root.shown
        DesignEnvironment.shown: root.shown
        DesignEnvironment.backdrop: Rules.not_(root.shown)
    }

    states: State {
        name: "hidden"
        when: !root.shown
        PropertyChanges { target: root; present: false }
        PropertyChanges { target: holder; visible: false; opacity: 0 }
    }
    transitions: [
        Transition {
            from: "hidden"
            SequentialAnimation {
                PropertyAction { target: root; property: "present" }
                PropertyAction { target: holder; property: "visible" }
                NumberAnimation {
                    target: holder
                    property: "opacity"
                    duration: Rules.pickNumber(root.moved, Rules.pickNumber(root.DesignEnvironment.reduceMotion, look.reducedMs,
                                                                          look.quickMs), 0)
                    easing.type: Rules.pickNumber(root.DesignEnvironment.reduceMotion, Easing.InOutQuad, Easing.OutQuad)
                }
            }
        },
        Transition {
            to: "hidden"
            SequentialAnimation {
                NumberAnimation {
                    target: holder
                    property: "opacity"
                    duration: Rules.pickNumber(root.moved, Rules.pickNumber(root.DesignEnvironment.reduceMotion, look.reducedMs,
                                                                          look.quickMs), 0)
                    easing.type: Rules.pickNumber(root.DesignEnvironment.reduceMotion, Easing.InOutQuad, Easing.OutQuad)
                }
                PropertyAction { target: holder; property: "visible" }
                PropertyAction { target: root; property: "present" }
            }
        }
    ]
}
