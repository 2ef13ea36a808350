import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A band of light running round the bar's outline, once every 8 s, seen only through the 1 pt
// outline. It exists only while shown, on screen, with motion allowed, so it restarts from its
// start angle when it comes back. Takes no pointer input; hidden from accessibility.
Item {
    id: edge

    property real cornerRadius
    property bool shown: true

    Accessible.ignored: true

    GlimmerLook {
        id: look
        width: edge.width
        height: edge.height
        cornerRadius: edge.cornerRadius
    }
    Loader {
        anchors.fill: parent
        active: Rules.both(edge.shown, Rules.motionAllowed(edge.DesignEnvironment.reduceMotion, edge.DesignEnvironment.onScreen))
        sourceComponent: Item {
            // qmllint disable unqualified
            Item {
                id: lightBox
                anchors.fill: parent
                visible: false
                GlimmerLight {
                    anchors.centerIn: parent
                    width: look.side
                    height: look.side
                    RotationAnimator on rotation {
                        from: 0
                        to: 360
                        duration: look.turn
                        loops: Animation.Infinite
                    }
                }
            }
            Shape {
                id: outline
                anchors.fill: parent
                visible: false
                ShapePath {
                    strokeWidth: look.line
                    strokeColor: look.maskColor
                    fillColor: look.clear
                    PathSvg { path: look.path }
                }
            }
            OpacityMask {
                anchors.fill: parent
                source: lightBox
                maskSource: outline
            }
        }
    }
}
