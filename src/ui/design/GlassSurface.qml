import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A glass backing in a rounded shape: the tint under the veil (nothing behind a window can be
// blurred), or the solid surface, with the shadow of its drawing.
Item {
    id: surface

    property real radius: 16
    property bool shadow: false
    readonly property var drawing: Rules.glass(surface.DesignEnvironment.glassMode,
                                            surface.DesignEnvironment.reduceTransparency, surface.shadow)

    // A clear shadow draws nothing: the glow is made only for a drawing that has one.
    Loader {
        anchors.fill: surface
        anchors.topMargin: surface.drawing.shadowOffset
        anchors.bottomMargin: -surface.drawing.shadowOffset
        active: surface.drawing.casts
        sourceComponent: CastGlow {
            glowRadius: surface.drawing.shadowRadius / 2
            cornerRadius: surface.radius
            color: surface.drawing.shadow
        }
    }
    Rectangle {
        anchors.fill: surface
        radius: surface.radius
        color: surface.drawing.base
    }
    Rectangle {
        anchors.fill: surface
        radius: surface.radius
        color: surface.drawing.veil
    }
}
