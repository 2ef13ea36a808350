import QtQuick
import Vorn.Design
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The circular dismiss button: a cross that brightens under the pointer; never dimmed.
VornPressable {
    id: root

    property string label
    property real size: look.standardSize
    property bool isDismissed: false
    readonly property bool envBackdrop: DesignEnvironment.backdrop
    signal activated()

    implicitWidth: root.size
    implicitHeight: root.size
    opacity: look.opacity
    text: root.label
    ringRadius: look.radius
    containmentMask: CapsuleHitArea { item: root }
    onClicked: root.activated()

    LoopControlLook {
        id: look
        dismiss: true
        size: root.size
        hovering: root.hovering
        enabled: root.enabled
        finished: root.isDismissed
        backdrop: root.envBackdrop
        pressed: root.pressed
    }
    Item {
        anchors.fill: parent
        scale: look.pressScale
        Behavior on scale { NumberAnimation { duration: look.pressDuration; easing: look.pressEasing } } // qmllint disable type unqualified
        Rectangle {
            anchors.fill: parent
            radius: look.radius
            color: look.fill
            scale: look.scale
        }
        Symbol {
            anchors.centerIn: parent
            name: look.symbol
            size: look.symbolSize
            weight: look.weight
            color: look.symbolColor
            scale: look.scale
        }
    }
    TooltipTip {
        item: root
        text: root.label
        hovering: root.hovering
    }
}
