import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A vertical scroll bar without a track: a thin pale knob, brighter while dragged. Shown all
// the time when the desktop does not prefer overlay scroll bars.
T.ScrollBar {
    id: bar

    orientation: Qt.Vertical
    implicitWidth: 15
    policy: Rules.pickPolicy(bar.DesignEnvironment.overlayScrollBars)
    Accessible.ignored: true

    contentItem: Item {
        implicitWidth: 15
        Rectangle {
            readonly property var part: Rules.faintKnob(0, parent.height, parent.width, bar.pressed)
            visible: part.visible
            x: part.x
            y: part.y
            width: part.width
            height: part.height
            radius: 2
            color: part.color
        }
    }
}
