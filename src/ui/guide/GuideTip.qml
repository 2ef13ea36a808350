import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// A step's tip: the callout surface with its arrow towards the target and the content inside,
// clear of the arrow's room. Made anew for each step, it grows from its arrow's point (fades
// under reduce motion).
Item {
    id: tip

    required property GuideOverlayViewModel overlay
    required property var scene
    required property GuideLook look
    property real progress

    x: tip.scene.tipX
    y: tip.scene.tipY
    width: tip.scene.tipWidth
    height: tip.scene.tipHeight
    visible: tip.scene.hasTip
    opacity: tip.progress
    Accessible.role: Accessible.Dialog
    Accessible.name: tip.scene.title

    NumberAnimation on progress {
        from: 0
        to: 1
        duration: tip.look.phaseDuration
        easing: tip.look.phaseEasing
    }
    transform: Scale {
        origin.x: tip.width * tip.scene.originX
        origin.y: tip.height * tip.scene.originY
        xScale: tip.look.tipInsertScale + (1 - tip.look.tipInsertScale) * tip.progress
        yScale: tip.look.tipInsertScale + (1 - tip.look.tipInsertScale) * tip.progress
    }

    GuideTipSurface {
        objectName: "tipSurface"
        anchors.fill: parent
        edge: tip.scene.edge
        arrow: tip.scene.arrow
        base: tip.look.surfaceBase
        veil: tip.look.surfaceVeil
        layer.enabled: true
        layer.effect: DropShadow {
            radius: tip.look.surfaceShadowRadius
            samples: tip.look.surfaceShadowSamples
            verticalOffset: tip.look.surfaceShadowOffset
            color: tip.look.surfaceShadow
            transparentBorder: true
        }
    }
    GuideTipContent {
        objectName: "tipContent"
        x: tip.scene.insetLeft
        y: tip.scene.insetTop
        overlay: tip.overlay
        scene: tip.scene
        look: tip.look
    }
}
