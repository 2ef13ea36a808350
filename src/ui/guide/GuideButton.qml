import QtQuick
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A push button of the tour and the release notes: bordered, or prominent in the accent colour;
// regular or extra large.
VornPressable {
    id: control

    property string title
    property bool prominent: false
    property bool large: false
    property real minimumWidth: 0

    implicitWidth: Math.max(label.implicitWidth + look.paddings, control.minimumWidth)
    implicitHeight: look.height
    text: control.title
    ringRadius: look.radius

    GuideButtonLook {
        id: look
        prominent: control.prominent
        large: control.large
        enabled: control.enabled
        hovering: control.hovering
        pressed: control.pressed
    }
    background: Rectangle {
        radius: look.radius
        color: look.fill
    }
    contentItem: Text {
        id: label
        text: control.title
        textFormat: Text.PlainText
        font: look.font
        color: look.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
