import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

// One page of a dialog that swaps pages in one place: it comes and goes with a fade on a
// motion preset (the reduced ease-in-out under reduce motion) and takes room only while shown,
// so the page leaving and the one coming cross-fade over each other.
Item {
    id: page

    property bool shown: false
    // False until `shown` first changes: the state it starts in is not animated.
    property bool moved: false
    // False while the page is made, so the value `shown` is first given is no change.
    property bool ready: false
    property string motion: look.quick
    default property alias content: holder.data

    SettingsLook {
        id: look
    }

    Component.onCompleted: page.ready = true
    onShownChanged: page.moved = page.ready

    implicitHeight: Rules.pickNumber(page.shown, holder.height, 0)

    Item {
        id: holder
        objectName: "pageContent"
        width: page.width
        height: holder.childrenRect.height
        visible: false
        opacity: 0
        // Fading out, the page is inert and not shown (it takes no Tab, press or key and is
        // hidden from the accessibility tree), drawn as it was.
        enabled: page.shown
        DesignEnvironment.shown: page.shown
        DesignEnvironment.backdrop: Rules.not_(page.shown)
    }

    states: State {
        name: "shown"
        when: page.shown
        PropertyChanges { target: holder; visible: true; opacity: 1 }
    }
    transitions: [
        Transition {
            to: "shown"
            SequentialAnimation {
                PropertyAction { target: holder; property: "visible" }
                NumberAnimation {
                    target: holder
                    property: "opacity"
                    duration: Rules.pickNumber(page.moved, Design.motionDuration(page.motion, page.DesignEnvironment.reduceMotion), 0)
                    easing: Design.motionEasing(page.motion, page.DesignEnvironment.reduceMotion)
                }
            }
        },
        Transition {
            from: "shown"
            SequentialAnimation {
                NumberAnimation {
                    target: holder
                    property: "opacity"
                    duration: Rules.pickNumber(page.moved, Design.motionDuration(page.motion, page.DesignEnvironment.reduceMotion), 0)
                    easing: Design.motionEasing(page.motion, page.DesignEnvironment.reduceMotion)
                }
                PropertyAction { target: holder; property: "visible" }
            }
        }
    ]
}
