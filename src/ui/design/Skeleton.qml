// Loading placeholder: faint shapes of cards or rows, a light band sweeping over the bars.
import QtQuick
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

    // The sweep (a light band seen through the bars, painted: the same with either renderer) is
    // made only while it runs.
    Loader {
        anchors.fill: parent
        active: look.shimmers
        sourceComponent: PaintedBand {
            // qmllint disable unqualified
            objectName: "skeletonBand"
            shapes: look.ink
            at: root.bandX
            bandWidth: look.bandWidth
            middle: look.bandMiddle
            light: look.bandLight
        }
    }
}
