import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The drop shadow of a rounded item (`source`, corners `cornerRadius`): a shader pass where the
// renderer draws them, else the rounded shape's shadow painted once per size.
//   SoftShadow { source: knob; cornerRadius: knob.radius; radius: 2; verticalOffset: 1; color: Design.shadow }
Item {
    id: shadow

    required property Item source
    property real cornerRadius: 0
    property real radius: 0
    property real verticalOffset: 0
    property color color: Design.shadow
    readonly property bool shaded: Rules.drawsShaderEffects(shadow.GraphicsInfo.api)

    x: shadow.source.x
    y: shadow.source.y
    width: shadow.source.width
    height: shadow.source.height
    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        active: shadow.shaded
        sourceComponent: DropShadow {
            source: shadow.source
            radius: shadow.radius
            samples: Rules.blurSamples(shadow.radius)
            verticalOffset: shadow.verticalOffset
            color: shadow.color
        }
    }
    Loader {
        anchors.fill: parent
        anchors.margins: -shadow.radius
        anchors.topMargin: shadow.verticalOffset - shadow.radius
        anchors.bottomMargin: -shadow.verticalOffset - shadow.radius
        active: Rules.not_(shadow.shaded)
        sourceComponent: PaintedGlow {
            glowRadius: shadow.radius
            cornerRadius: shadow.cornerRadius + shadow.radius
            color: shadow.color
        }
    }
}
