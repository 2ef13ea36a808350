import QtQuick
import QtQuick.Shapes
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The band switch's eye: lids, pupil and lashes for an openness, stroked.
Shape {
    id: eye

    property real openness: 1
    property color strokeColor: Design.primary
    property real lineWidth: 1.6

    Accessible.ignored: true

    ShapePath {
        strokeColor: eye.strokeColor
        strokeWidth: eye.lineWidth
        fillColor: Design.clear
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        miterLimit: 10
        PathSvg { path: Rules.eyePath(eye.width, eye.height, eye.openness) }
    }
}
