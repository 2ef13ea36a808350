import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The mask of a scrolling column: a fade in over `topFade` points, an opaque middle, a fade out
// over `bottomFade` points and, last, `hiddenEnd` points where nothing shows (an item's `top` and
// `bottom` are its anchor lines; `across` runs them from the leading to the trailing edge). Keep
// it hidden and hand it to the column's OpacityMask layer. Where the renderer draws no shader
// effect (`covers`), the layer is off and the fade is drawn over the column instead, in the
// colour behind it (the panel's veil under the environment's ground and `surface`), clear where
// the mask is opaque: the same picture. Given how much of the column's content (its margins
// included) is scrolled out past its top and bottom (`hiddenTop`, `hiddenBottom`), each fade is
// no longer than that: an end the content rests at is drawn whole.
//   ListView { layer.enabled: fade.masks; layer.effect: OpacityMask { maskSource: fade } }
//   RailFade { id: fade; anchors.fill: list; visible: fade.covers; topFade: 10; bottomFade: 28
//              hiddenTop: list.contentY - list.originY + list.topMargin
//              hiddenBottom: list.originY + list.contentHeight + list.bottomMargin - list.contentY - list.height }
Item {
    id: fade

    readonly property bool covers: Rules.not_(Rules.drawsShaderEffects(fade.GraphicsInfo.api))
    readonly property bool masks: Rules.not_(fade.covers)
    property real topFade: 0
    property real bottomFade: 0
    property real hiddenEnd: 0
    property real hiddenTop: Infinity
    property real hiddenBottom: Infinity
    property bool across: false
    // The corner radius of the column's end, which the cover's last band follows.
    property real endRadius: 0
    // How much of the fade is drawn, 0 to 1 (a fade that comes and goes).
    property real strength: 1
    // The fill the column stands on, if any, for the cover's colour.
    property color surface: Design.clear
    // What lies between the panel's veil and that fill: the fills of the parts around it.
    property color ground: fade.DesignEnvironment.ground
    readonly property real length: Rules.pickNumber(fade.across, fade.width, fade.height)
    readonly property real thickness: Rules.pickNumber(fade.across, fade.height, fade.width)
    readonly property int orientation: Rules.pickNumber(fade.across, Gradient.Horizontal, Gradient.Vertical)

    Accessible.ignored: true

    RailFadeLook {
        id: look
        top: fade.topFade
        bottom: fade.bottomFade
        hiddenTop: fade.hiddenTop
        hiddenBottom: fade.hiddenBottom
        height: Math.max(0, fade.length - fade.hiddenEnd)
        covers: fade.covers
        strength: fade.strength
        surface: fade.surface
        ground: fade.ground
        behind: Rules.railBehind(fade.DesignEnvironment.glassMode, fade.DesignEnvironment.reduceTransparency,
                                 fade.mapToItem(null, 0, 0).y, fade.height, fade.Window.height)
    }
    Item {
        Rectangle {
            width: Rules.pickNumber(fade.across, look.topBand, fade.thickness)
            height: Rules.pickNumber(fade.across, fade.thickness, look.topBand)
            gradient: Gradient {
                orientation: fade.orientation
                GradientStop { position: 0; color: look.clear }
                GradientStop { position: 1; color: look.opaque }
            }
        }
        Rectangle {
            x: Rules.pickNumber(fade.across, look.topBand, 0)
            y: Rules.pickNumber(fade.across, 0, look.topBand)
            width: Rules.pickNumber(fade.across, look.middleBand, fade.thickness)
            height: Rules.pickNumber(fade.across, fade.thickness, look.middleBand)
            color: look.opaque
        }
        // The fade out; at the column's end (nothing hidden after it) its outer corners rounded.
        Item {
            id: closing
            readonly property real round: Rules.pickNumber(Rules.showing(fade.hiddenEnd), 0, fade.endRadius)
            x: Rules.pickNumber(fade.across, look.topBand + look.middleBand, 0)
            y: Rules.pickNumber(fade.across, 0, look.topBand + look.middleBand)
            width: Rules.pickNumber(fade.across, look.bottomBand, fade.thickness)
            height: Rules.pickNumber(fade.across, fade.thickness, look.bottomBand)
            clip: Rules.showing(closing.round)
            Rectangle {
                x: Rules.pickNumber(fade.across, -closing.round, 0)
                y: Rules.pickNumber(fade.across, 0, -closing.round)
                width: closing.width + Rules.pickNumber(fade.across, closing.round, 0)
                height: closing.height + Rules.pickNumber(fade.across, 0, closing.round)
                radius: closing.round
                gradient: Gradient {
                    orientation: fade.orientation
                    GradientStop { position: 0; color: look.opaque }
                    GradientStop { position: closing.round / Math.max(1, look.bottomBand + closing.round); color: look.opaque }
                    GradientStop { position: 1; color: look.clear }
                }
            }
        }
        // The hidden end, its outer corners rounded as the column's.
        Item {
            id: hidden
            x: Rules.pickNumber(fade.across, look.topBand + look.middleBand + look.bottomBand, 0)
            y: Rules.pickNumber(fade.across, 0, look.topBand + look.middleBand + look.bottomBand)
            width: Rules.pickNumber(fade.across, Math.max(0, fade.length - look.topBand - look.middleBand - look.bottomBand), fade.thickness)
            height: Rules.pickNumber(fade.across, fade.thickness, Math.max(0, fade.length - look.topBand - look.middleBand - look.bottomBand))
            clip: true
            Rectangle {
                x: Rules.pickNumber(fade.across, -fade.endRadius, 0)
                y: Rules.pickNumber(fade.across, 0, -fade.endRadius)
                width: hidden.width + Rules.pickNumber(fade.across, fade.endRadius, 0)
                height: hidden.height + Rules.pickNumber(fade.across, 0, fade.endRadius)
                radius: fade.endRadius
                color: look.clear
            }
        }
    }
}
