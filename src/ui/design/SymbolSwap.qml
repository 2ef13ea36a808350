import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A symbol that cross-fades to the next one when its name changes (the kit's symbol
// replace), under a motion preset or the reduced fade. Decorative.
Item {
    id: swap

    property string name
    property real size: 13
    property string weight: "medium"
    property color color: Design.primary
    property string motion: "snappy"

    implicitWidth: front.implicitWidth
    implicitHeight: front.implicitHeight
    Accessible.ignored: true

    SymbolSwapLook {
        id: names
        name: swap.name
        onSwapped: fade.restart()
    }
    Symbol {
        id: back
        objectName: "swapBack"
        anchors.centerIn: parent
        name: names.back
        size: swap.size
        weight: swap.weight
        color: swap.color
        opacity: 0
    }
    Symbol {
        id: front
        objectName: "swapFront"
        anchors.centerIn: parent
        name: names.front
        size: swap.size
        weight: swap.weight
        color: swap.color
    }
    ParallelAnimation {
        id: fade
        NumberAnimation {
            target: back
            property: "opacity"
            from: 1
            to: 0
            duration: Design.motionDuration(swap.motion, swap.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(swap.motion, swap.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
        }
        NumberAnimation {
            target: front
            property: "opacity"
            from: 0
            to: 1
            duration: Design.motionDuration(swap.motion, swap.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(swap.motion, swap.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
        }
    }
}
