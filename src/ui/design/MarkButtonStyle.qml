import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The star button's style: a capsule at least 28 by 28 around its label that lights up under the
// pointer, focus or forced hover, and shrinks a little while pressed. `lifted` is for its label.
T.AbstractButton {
    id: control

    readonly property alias lifted: look.lifted

    focusPolicy: Qt.TabFocus
    leftPadding: look.padding
    rightPadding: look.padding
    implicitWidth: Math.max(look.side, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(look.side, implicitContentHeight)
    opacity: look.opacity
    scale: look.scale

    MarkButtonLook {
        id: look
        item: control
        enabled: control.enabled
        hovering: hover.hovered
        focused: control.FocusMark.shown
        pressed: control.pressed
    }
    HoverHandler {
        id: hover
        cursorShape: look.cursor
    }
    // The lift alone is too faint a focus mark: the kit's ring goes round the capsule.
    FocusRing {
        shapeRadius: control.height / 2
    }
    background: Rectangle {
        radius: height
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
}
