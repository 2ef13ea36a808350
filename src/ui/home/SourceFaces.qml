import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The faces of a source at a size: one avatar, or the first two, the second half a face to the
// right with a clear ring of 1.5 pt cut round it out of the first.
Item {
    id: faces

    required property var list
    required property bool two
    required property real size
    required property real pairWidth
    readonly property real cut: faces.size + look.faceGap

    HomeLook { id: look }

    implicitWidth: Rules.pickNumber(faces.two, faces.pairWidth, faces.size)
    implicitHeight: faces.size
    Accessible.role: Accessible.Graphic
    Accessible.ignored: true

    // The opaque colour the faces stand on, for the software form of the ring: the fills of the
    // parts around them over the panel's veil.
    property color ground: Rules.over(faces.DesignEnvironment.ground,
                                      Rules.railBehind(faces.DesignEnvironment.glassMode, faces.DesignEnvironment.reduceTransparency,
                                                       faces.mapToItem(null, 0, 0).y, faces.height, faces.Window.height))
    // Where the renderer draws no shader pass the ring is a disc in the colour the faces stand
    // on, drawn over the first face; without that colour the first face is cut straight at the
    // ring's leading edge.
    readonly property bool shaded: Rules.drawsShaderEffects(faces.GraphicsInfo.api)
    readonly property bool covers: Rules.both(Rules.not_(faces.shaded), Rules.showing(faces.ground.a))
    readonly property bool cuts: Rules.both(faces.two, Rules.both(Rules.not_(faces.shaded), Rules.not_(faces.covers)))
    Item {
        id: first
        objectName: "firstFace"
        width: Rules.pickNumber(faces.cuts, look.half(faces.size) - look.half(look.faceGap), faces.size)
        height: faces.size
        clip: faces.cuts
        layer.enabled: Rules.both(faces.two, faces.shaded)
        layer.effect: OpacityMask {
            invert: true
            maskSource: ring
        }
        Avatar {
            visible: Rules.truthy(faces.list[0])
            size: faces.size
            name: Rules.field(faces.list[0], look.nameKey)
            photo: Rules.field(faces.list[0], look.photoKey)
        }
    }
    // The circle cut out of the first face, centred on the second.
    Item {
        id: ring
        width: faces.size
        height: faces.size
        visible: false
        layer.enabled: faces.shaded
        Rectangle {
            x: look.half(faces.size) - look.half(look.faceGap)
            y: -look.half(look.faceGap)
            width: faces.cut
            height: faces.cut
            radius: look.half(faces.cut)
        }
    }
    Rectangle {
        objectName: "faceRing"
        visible: Rules.both(faces.two, faces.covers)
        x: look.half(faces.size) - look.half(look.faceGap)
        y: -look.half(look.faceGap)
        width: faces.cut
        height: faces.cut
        radius: look.half(faces.cut)
        color: faces.ground
        antialiasing: true
    }
    Avatar {
        objectName: "secondFace"
        visible: faces.two
        x: look.half(faces.size)
        size: faces.size
        name: Rules.field(faces.list[1], look.nameKey)
        photo: Rules.field(faces.list[1], look.photoKey)
    }
}
