import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The full-window backdrop of the panel and the onboarding view.
Rectangle {
    id: veil

    readonly property var look: Rules.panelVeil(veil.DesignEnvironment.glassMode, veil.DesignEnvironment.reduceTransparency)

    Accessible.ignored: true
    gradient: Gradient {
        GradientStop { position: 0; color: veil.look.top }
        GradientStop { position: 1; color: veil.look.bottom }
    }
}
