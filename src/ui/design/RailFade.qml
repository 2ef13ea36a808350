import QtQuick
import Vorn.Design

// The mask of a scrolling column: a fade in over `topFade` points, an opaque middle and a fade
// out over `bottomFade` points (an item's `top` and `bottom` are its anchor lines). Keep it
// hidden and hand it to the column's OpacityMask layer. Where the renderer draws no shader effect
// (`covers`), the layer is off and the fade is drawn over the column instead, in the colour behind
// it on the panel, clear where the mask is opaque: the same picture over the panel's veil.
//   ListView { layer.enabled: fade.masks; layer.effect: OpacityMask { maskSource: fade } }
//   RailFade { id: fade; anchors.fill: list; visible: fade.covers; topFade: 10; bottomFade: 28 }
Item {
    id: fade

    readonly property bool covers: Rules.not_(Rules.drawsShaderEffects(fade.GraphicsInfo.api))
    readonly property bool masks: Rules.not_(fade.covers)
    property real topFade: 0
    property real bottomFade: 0
    // The fill the column stands on, if any, for the cover's colour.
    property color surface: Design.clear
    // The opaque ground under that fill where the column is not on the panel.
    property color ground: Design.clear

    Accessible.ignored: true

    RailFadeLook {
        id: look
        top: fade.topFade
        bottom: fade.bottomFade
        height: fade.height
        covers: fade.covers
        surface: fade.surface
        ground: fade.ground
        behind: Rules.railBehind(fade.DesignEnvironment.glassMode, fade.DesignEnvironment.reduceTransparency,
                                 fade.mapToItem(null, 0, 0).y, fade.height, fade.Window.height)
    }
    Rectangle {
        width: fade.width
        height: look.topBand
        gradient: Gradient {
            GradientStop { position: 0; color: look.clear }
            GradientStop { position: 1; color: look.opaque }
        }
    }
    Rectangle {
        y: look.topBand
        width: fade.width
        height: look.middleBand
        color: look.opaque
    }
    Rectangle {
        y: look.topBand + look.middleBand
        width: fade.width
        height: look.bottomBand
        gradient: Gradient {
            GradientStop { position: 0; color: look.opaque }
            GradientStop { position: 1; color: look.clear }
        }
    }
}
