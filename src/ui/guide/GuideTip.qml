import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums nor attached types reached by id.
// qmllint disable type unqualified

// A step's tip: the callout surface with its arrow towards the target and the content inside,
// clear of the arrow's room. It grows from its arrow's point when its step comes (fades in
// under reduce motion) and fades out where it was when the step goes. A screen reader is told it
// as it shows (an alert); it takes no focus.
AccessibleAlert {
    id: tip

    required property GuideOverlayViewModel overlay
    required property var scene
    required property GuideLook look
    property bool shown: false
    property real grow: 1
    readonly property bool shaded: Rules.drawsShaderEffects(tip.GraphicsInfo.api)

    x: tip.scene.tipX
    y: tip.scene.tipY
    width: tip.scene.tipWidth
    height: tip.scene.tipHeight
    opacity: 0
    visible: Rules.both(tip.scene.hasTip, Rules.showing(tip.opacity))
    Accessible.role: Accessible.AlertMessage
    Accessible.name: tip.scene.title
    Accessible.description: tip.scene.message

    transform: Scale {
        origin.x: tip.width * tip.scene.originX
        origin.y: tip.height * tip.scene.originY
        xScale: tip.grow
        yScale: tip.grow
    }
    states: State {
        name: "shown"
        when: Rules.both(tip.shown, tip.scene.hasTip)
        PropertyChanges { target: tip; opacity: 1; grow: 1 } // qmllint disable type unqualified
    }
    transitions: [
        Transition {
            to: "shown"
            ParallelAnimation {
                NumberAnimation {
                    target: tip
                    property: "opacity"
                    from: 0
                    duration: tip.look.phaseDuration
                    easing: tip.look.phaseEasing // qmllint disable type unqualified
                }
                NumberAnimation {
                    target: tip
                    property: "grow"
                    from: tip.look.tipInsertScale
                    duration: tip.look.phaseDuration
                    easing: tip.look.phaseEasing // qmllint disable type unqualified
                }
            }
        },
        Transition {
            from: "shown"
            NumberAnimation {
                target: tip
                property: "opacity"
                duration: tip.look.phaseDuration
                easing: tip.look.phaseEasing // qmllint disable type unqualified
            }
        }
    ]

    // Where the renderer draws no shader pass, the same shadow painted once per size.
    GuideTipShadow {
        anchors.fill: parent
        anchors.margins: -tip.look.surfaceShadowRadius
        visible: Rules.not_(tip.shaded)
        edge: tip.scene.edge
        arrow: tip.scene.arrow
        radius: tip.look.surfaceShadowRadius
        offset: tip.look.surfaceShadowOffset
        color: tip.look.surfaceShadow
    }
    GuideTipSurface {
        objectName: "tipSurface"
        anchors.fill: parent
        edge: tip.scene.edge
        arrow: tip.scene.arrow
        base: tip.look.surfaceBase
        veil: tip.look.surfaceVeil
        // The shadow (a blur whose shader is built when it is made) only while the tip shows.
        layer.enabled: Rules.both(tip.visible, tip.shaded)
        layer.effect: DropShadow {
            radius: tip.look.surfaceShadowRadius // qmllint disable unqualified
            samples: tip.look.surfaceShadowSamples // qmllint disable unqualified
            verticalOffset: tip.look.surfaceShadowOffset // qmllint disable unqualified
            color: tip.look.surfaceShadow // qmllint disable unqualified
            transparentBorder: true
        }
    }
    // The content is made when its tip first shows.
    Loader {
        x: tip.scene.insetLeft
        y: tip.scene.insetTop
        active: Rules.either(tip.shown, tip.visible)
        sourceComponent: GuideTipContent {
            // qmllint disable unqualified
            objectName: "tipContent"
            overlay: tip.overlay
            scene: tip.scene
            look: tip.look
        }
    }
}
