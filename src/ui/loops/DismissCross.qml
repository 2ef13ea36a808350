import QtQuick
import Vorn.Design
import Vorn.Loops
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The circular dismiss button: a cross that brightens under the pointer; never dimmed.
Item {
    id: root

    property string label
    property real size: look.standardSize
    property bool isDismissed: false
    readonly property bool envBackdrop: DesignEnvironment.backdrop
    signal activated()

    implicitWidth: root.size
    implicitHeight: root.size
    opacity: look.opacity
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.activated()

    LoopControlLook {
        id: look
        dismiss: true
        size: root.size
        hovering: hover.hovered
        enabled: root.enabled
        finished: root.isDismissed
        backdrop: root.envBackdrop
        pressed: tap.pressed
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
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor } // qmllint disable type unqualified
    TapHandler {
        id: tap
        // The press is this button's alone: the card under it does not open.
        gesturePolicy: TapHandler.WithinBounds // qmllint disable type unqualified
        onTapped: root.activated()
    }
    TooltipTip {
        item: root
        text: root.label
        hovering: hover.hovered
    }
}
