import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The app-wide queue's current toast at the bottom of the home. Each toast is its own view,
// keyed by its id: a toast with another id replaces the view, the new one coming in and the
// old one going with the appear transition on the snappy preset (a plain fade under reduce
// motion). Every tap acts through the queue by the id the view was built with. While the host
// is not active the toast stays on screen but its buttons do not respond.
Item {
    id: root

    required property HomeViewModel view
    required property bool isActive

    HomeLook { id: look }

    ListView {
        objectName: "toastList"
        anchors.fill: parent
        interactive: false
        model: root.view.toasts

        delegate: Item {
            id: shown

            required property string key
            required property string message
            required property string systemImage
            required property string meaning
            required property bool offersUndo
            required property string reasonsPrompt
            required property bool hasPrompt
            required property var reasons
            required property bool holdsSend
            required property real holdUntil
            required property real holdDuration

            width: root.width
            height: 0

            ListView.onAdd: coming.start()
            ListView.onRemove: going.start()

            ParallelAnimation {
                id: coming
                NumberAnimation {
                    target: toast
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: Design.motionDuration(look.snappy, toast.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(look.snappy, toast.DesignEnvironment.reduceMotion)
                }
                NumberAnimation {
                    target: toast
                    property: "scale"
                    from: Rules.pickNumber(toast.DesignEnvironment.reduceMotion, 1, look.appearScale)
                    to: 1
                    duration: Design.motionDuration(look.snappy, toast.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(look.snappy, toast.DesignEnvironment.reduceMotion)
                }
            }
            SequentialAnimation {
                id: going
                PropertyAction { target: shown; property: "ListView.delayRemove"; value: true }
                PropertyAction { target: toast; property: "enabled"; value: false }
                ParallelAnimation {
                    NumberAnimation {
                        target: toast
                        property: "opacity"
                        to: 0
                        duration: Design.motionDuration(look.snappy, toast.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, toast.DesignEnvironment.reduceMotion)
                    }
                    NumberAnimation {
                        target: toast
                        property: "scale"
                        to: Rules.pickNumber(toast.DesignEnvironment.reduceMotion, 1, look.appearScale)
                        duration: Design.motionDuration(look.snappy, toast.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, toast.DesignEnvironment.reduceMotion)
                    }
                }
                PropertyAction { target: shown; property: "ListView.delayRemove"; value: false }
            }

            Toast {
                id: toast
                objectName: "toast"
                // A toast that goes while its button holds the keyboard gives it to the ask field.
                LayerFocus.passing: true
                // Its buttons take Tab from the start of its fade-in (going, it is disabled).
                DesignEnvironment.shown: true

                // The send hold's end and full length; the toast draws nothing from them.
                property bool holdsSend: shown.holdsSend
                property real holdUntil: shown.holdUntil
                property real holdDuration: shown.holdDuration

                x: look.half(root.width - toast.width)
                y: root.height - toast.height
                enabled: root.isActive
                message: shown.message
                systemImage: shown.systemImage
                meaning: shown.meaning
                offersUndo: shown.offersUndo
                offersDismiss: true
                reasonsPrompt: shown.reasonsPrompt
                hasPrompt: shown.hasPrompt
                reasons: shown.reasons
                onUndo: root.view.undoToast(shown.key)
                onReason: root.view.pickToastReason(shown.key, picked.id)
                onDismiss: root.view.dismissToast(shown.key)
            }
        }
    }
}
