import QtQuick
import Vorn.Design

// The mask of a scrolling column: a fade in over `topFade` points, an opaque middle and a fade
// out over `bottomFade` points (an item's `top` and `bottom` are its anchor lines). Keep it
// hidden and hand it to the column's OpacityMask layer:
//   ListView { layer.enabled: true; layer.effect: OpacityMask { maskSource: fade } }
//   RailFade { id: fade; anchors.fill: list; visible: false; topFade: 10; bottomFade: 28 }
Item {
    id: fade

    property real topFade: 0
    property real bottomFade: 0

    Accessible.ignored: true

    RailFadeLook {
        id: look
        top: fade.topFade
        bottom: fade.bottomFade
        height: fade.height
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
