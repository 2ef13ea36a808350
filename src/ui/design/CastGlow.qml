import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The soft glow of a rectangle the size of this item with corners of `cornerRadius`, out over
// `glowRadius`: a cached shader pass where the renderer draws them, else the same glow painted
// once per size.
//   CastGlow { anchors.fill: card; glowRadius: 8; cornerRadius: card.radius; color: Design.shadow }
Item {
    id: cast

    property real glowRadius: 0
    property real cornerRadius: 0
    property color color: Design.shadow
    readonly property bool shaded: Rules.drawsShaderEffects(cast.GraphicsInfo.api)

    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        active: cast.shaded
        sourceComponent: RectangularGlow {
            glowRadius: cast.glowRadius
            spread: 0
            cornerRadius: cast.cornerRadius + cast.glowRadius
            color: cast.color
            cached: true
        }
    }
    Loader {
        anchors.fill: parent
        anchors.margins: -cast.glowRadius
        active: Rules.not_(cast.shaded)
        sourceComponent: PaintedGlow {
            glowRadius: cast.glowRadius
            cornerRadius: cast.cornerRadius + cast.glowRadius
            color: cast.color
        }
    }
}
