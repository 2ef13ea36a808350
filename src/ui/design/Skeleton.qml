// Loading placeholder: faint shapes of cards or rows, a light band sweeping over the bars.
import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design

Item {
    id: root

    readonly property bool envOnScreen: DesignEnvironment.onScreen
    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias kind: look.kind
    property alias count: look.count

    SkeletonLook {
        id: look
        width: root.width
        shown: Rules.both(root.envOnScreen, root.visible)
        drawn: root.visible
        reduceMotion: root.envReduceMotion
    }

    implicitHeight: look.height
    Accessible.role: Accessible.StaticText
    Accessible.name: look.label

    Repeater {
        model: look.panes
        Rectangle {
            required property var modelData
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height
            radius: modelData.radius
            color: modelData.color
        }
    }

    Item {
        id: bars
        anchors.fill: parent
        Repeater {
            model: look.ink
            Rectangle {
                required property var modelData
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                radius: modelData.radius
                color: modelData.color
            }
        }
    }

    // The light band of the sweep, at `at` along the skeleton.
    component Band: Rectangle {
        id: light
        required property SkeletonLook skeleton
        property real at: 0
        x: light.at
        width: light.skeleton.bandWidth
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: light.skeleton.bandEdge }
            GradientStop { position: light.skeleton.bandMiddle; color: light.skeleton.bandLight }
            GradientStop { position: 1; color: light.skeleton.bandEdge }
        }
    }

    // The band's place. Its animation lives here, not in the loaded sweep: a Loader that lets its
    // item go stops that item's bindings at once but deletes it later, and an animation left
    // running there would ask for frames until then.
    property real bandX: look.bandFrom
    NumberAnimation {
        target: root
        property: "bandX"
        from: look.bandFrom
        to: look.bandTo
        duration: look.sweepMilliseconds
        easing: look.sweepEasing // qmllint disable type
        loops: Animation.Infinite
        running: look.shimmers
    }

    // The sweep (a light band seen through the bars) is made only while it runs: through the
    // bars as a mask where the renderer draws shader passes, else the band drawn in each bar.
    Loader {
        anchors.fill: parent
        active: look.shimmers
        sourceComponent: Item {
            // qmllint disable type unqualified
            id: sweep
            readonly property bool shaded: Rules.drawsShaderEffects(sweep.GraphicsInfo.api)
            Item {
                id: band
                anchors.fill: parent
                visible: false
                Band {
                    skeleton: look
                    at: root.bandX
                    height: band.height
                }
            }
            Loader {
                anchors.fill: parent
                active: sweep.shaded
                sourceComponent: OpacityMask {
                    source: band
                    maskSource: bars
                }
            }
            Loader {
                anchors.fill: parent
                active: Rules.not_(sweep.shaded)
                sourceComponent: Item {
                    Repeater {
                        model: look.ink
                        Item {
                            id: bar
                            required property var modelData
                            x: bar.modelData.x
                            y: bar.modelData.y
                            width: bar.modelData.width
                            height: bar.modelData.height
                            clip: true
                            Band {
                                skeleton: look
                                at: root.bandX - bar.x
                                height: bar.height
                            }
                        }
                    }
                }
            }
        }
    }
}
