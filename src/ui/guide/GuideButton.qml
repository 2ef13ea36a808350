import QtQuick
import QtQuick.Templates as T
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A push button of the tour and the release notes: bordered, or prominent in the accent colour;
// regular or extra large. It takes no focus.
T.AbstractButton {
    id: control

    property string title
    property bool prominent: false
    property bool large: false
    property real minimumWidth: 0

    focusPolicy: Qt.NoFocus
    implicitWidth: Math.max(label.implicitWidth + look.paddings, control.minimumWidth)
    implicitHeight: look.height
    Accessible.role: Accessible.Button
    Accessible.name: control.title

    GuideButtonLook {
        id: look
        prominent: control.prominent
        large: control.large
        enabled: control.enabled
        hovering: hover.hovered
        pressed: control.pressed
    }
    HoverHandler {
        id: hover
        cursorShape: look.cursor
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
