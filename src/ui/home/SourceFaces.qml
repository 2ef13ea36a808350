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

    // Where the renderer draws no shader pass the first face is cut straight at the ring's
    // leading edge instead of round it.
    readonly property bool shaded: Rules.drawsShaderEffects(faces.GraphicsInfo.api)
    Item {
        id: first
        objectName: "firstFace"
        width: Rules.pickNumber(Rules.both(faces.two, Rules.not_(faces.shaded)), look.half(faces.size) - look.half(look.faceGap), faces.size)
        height: faces.size
        clip: Rules.not_(faces.shaded)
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
    Avatar {
        objectName: "secondFace"
        visible: faces.two
        x: look.half(faces.size)
        size: faces.size
        name: Rules.field(faces.list[1], look.nameKey)
        photo: Rules.field(faces.list[1], look.photoKey)
    }
}
