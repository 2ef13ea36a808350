import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A band of light running round the bar's outline, once every 8 s, seen only along the 1 pt
// outline. It exists only while shown, on screen, with motion allowed, so it restarts from its
// start angle when it comes back. Takes no pointer input; hidden from accessibility.
Item {
    id: edge

    property real cornerRadius
    property bool shown: true

    Accessible.ignored: true

    Loader {
        anchors.fill: parent
        active: Rules.both(edge.shown, Rules.motionAllowed(edge.DesignEnvironment.reduceMotion, edge.DesignEnvironment.onScreen))
        sourceComponent: GlimmerLight {
            cornerRadius: edge.cornerRadius
        }
    }
}
