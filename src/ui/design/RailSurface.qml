import QtQuick
import Vorn.Design

// The backdrop of a home column: a rounded fill that stays solid near the top and fades out
// toward the bottom, the fade carried by the fill's own alpha.
Rectangle {
    id: surface

    property color fill: Design.paneFill

    radius: look.radius
    Accessible.ignored: true

    RailSurfaceLook {
        id: look
        height: surface.height
        fill: surface.fill
    }
    gradient: Gradient {
        GradientStop { position: 0; color: look.solid }
        GradientStop { position: look.fadeStart; color: look.solid }
        GradientStop { position: look.fadeEnd; color: look.clear }
        GradientStop { position: 1; color: look.clear }
    }
}
