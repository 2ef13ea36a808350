import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The ask bar's round button: an arrow that sends, or a square that stops the answer.
VornPressable {
    id: button

    property bool stop: false

    implicitWidth: look.diameter
    implicitHeight: look.diameter
    scale: look.scale
    text: look.label
    ringRadius: look.diameter  // a circle: the ring clamps it

    Behavior on scale { NumberAnimation { duration: look.duration; easing: look.easing } }

    RoundBarLook {
        id: look
        stop: button.stop
        enabled: button.enabled
        hovering: button.hovering
        reduceMotion: button.DesignEnvironment.reduceMotion
    }
    TooltipTip {
        item: button
        text: look.tooltip
        hovering: button.hovering
    }

    // Whether it can send changes its colours on the snappy preset (reduced under reduce motion).
    background: Rectangle {
        radius: look.diameter / 2
        color: look.fill
        Behavior on color {
            ColorAnimation {
                duration: Design.motionDuration("snappy", button.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing("snappy", button.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
            }
        }
    }
    contentItem: Symbol {
        name: look.symbol
        size: look.symbolPoints
        weight: "bold"
        color: look.symbolColor
        Behavior on color {
            ColorAnimation {
                duration: Design.motionDuration("snappy", button.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing("snappy", button.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
            }
        }
    }
}
