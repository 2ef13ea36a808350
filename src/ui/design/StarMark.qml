import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The priority star: filled and gold when on; each turn-on spins it by two points of the star
// while it swells, unless motion is reduced.
Symbol {
    id: star

    property bool isOn: false
    property color offColor: Design.tertiary
    // The button around the star is lifted.
    property bool lifted: false
    readonly property alias spins: look.spins

    name: look.symbol
    color: look.color
    rotation: look.rotation
    Accessible.ignored: true

    StarMarkLook {
        id: look
        item: star
        isOn: star.isOn
        lifted: star.lifted
        offColor: star.offColor
        onSpun: pop.restart()
    }
    Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
    Behavior on rotation { NumberAnimation { duration: look.spinDuration; easing: look.spinEasing } }
    SequentialAnimation {
        id: pop
        NumberAnimation { target: star; property: "scale"; to: look.popScale; duration: look.popEndDelay; easing: look.spinEasing }
        NumberAnimation { target: star; property: "scale"; to: 1; duration: look.spinDuration; easing: look.spinEasing }
    }
}
