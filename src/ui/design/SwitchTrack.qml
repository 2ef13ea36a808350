import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The switch itself: a 38 × 22 capsule with a 16 pt knob at the leading or trailing end.
Item {
    id: track

    property bool isOn: false
    property string meaning
    property bool isBusy: false
    property bool isPressed: false
    property bool lifted: false
    property bool hovering: false
    property bool focused: false
    property bool controlEnabled: true
    readonly property alias look: look

    implicitWidth: 38
    implicitHeight: 22
    opacity: look.opacity
    Accessible.ignored: true

    SwitchLook {
        id: look
        item: track
        isOn: track.isOn
        meaning: track.meaning
        isBusy: track.isBusy
        lifted: track.lifted
        enabled: track.controlEnabled
        hovering: track.hovering
        focused: track.focused
        pressed: track.isPressed
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
    SoftShadow {
        source: knob
        cornerRadius: knob.radius
        radius: 2
        verticalOffset: 1
        color: look.knobShadow
    }
    Rectangle {
        id: knob
        x: 3 + look.knobOffset
        y: 3
        width: 16
        height: 16
        radius: 8
        color: look.knob
        scale: look.knobScale
        Behavior on x { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
}
