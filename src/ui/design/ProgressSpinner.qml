// The large progress spinner: three quarters of a ring turning once a second while it is shown
// on screen, still otherwise. Silent for a screen reader: the words beside it say what it waits for.
import QtQuick
import QtQuick.Shapes
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: root

    property real size: 32
    property real lineWidth: 3
    property color color: Design.secondary
    readonly property bool turning: root.visible && root.DesignEnvironment.onScreen

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    Shape {
        id: ring
        objectName: "spinnerRing"
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: (root.size - root.lineWidth) / 2
                radiusY: (root.size - root.lineWidth) / 2
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.turning
        }
    }
}
