import QtQuick
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// The tour dialogs' surface: a rounded rectangle on the tour's material or solid colour, with
// its shadow.
Item {
    id: surface

    required property GuideLook look
    property real radius: 0

    CastGlow {
        anchors.fill: parent
        anchors.topMargin: surface.look.surfaceShadowOffset
        anchors.bottomMargin: -surface.look.surfaceShadowOffset
        glowRadius: surface.look.surfaceGlowRadius
        cornerRadius: surface.radius
        color: surface.look.surfaceShadow
    }
    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: surface.look.surfaceBase
    }
    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: surface.look.surfaceVeil
    }
}
