// The large progress spinner: three quarters of a ring turning once a second while it is shown
// on screen, still otherwise. Silent for a screen reader: the words beside it say what it waits for.
import QtQuick
import QtQuick.Shapes
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: root

    property alias size: look.size
    property alias lineWidth: look.lineWidth
    property color color: look.color

    ProgressSpinnerLook {
        id: look
        shown: root.DesignEnvironment.onScreen
        drawn: root.visible
    }

    implicitWidth: look.size
    implicitHeight: look.size
    Accessible.ignored: true

    Shape {
        id: ring
        objectName: "spinnerRing"
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeColor: root.color
            strokeWidth: look.lineWidth
            fillColor: look.clear
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: look.centre
                centerY: look.centre
                radiusX: look.radius
                radiusY: look.radius
                startAngle: look.startAngle
                sweepAngle: look.sweepAngle
            }
        }
        RotationAnimation on rotation {
            from: 0
            to: look.fullTurn
            duration: look.turnMilliseconds
            loops: Animation.Infinite
            running: look.turning
        }
    }
}
