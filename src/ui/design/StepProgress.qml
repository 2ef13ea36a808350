// Where the user stands in a sequence of steps: short segments, the current one wider.
import QtQuick
import Vorn.Design

Row {
    id: root

    property alias current: look.current
    property alias count: look.count

    StepProgressLook { id: look; reduceMotion: root.DesignEnvironment.reduceMotion }

    spacing: look.spacing
    Accessible.role: Accessible.ProgressBar
    Accessible.name: look.label

    Repeater {
        model: look.segments
        Rectangle {
            required property var modelData
            width: modelData.width
            height: look.segmentHeight
            radius: look.radius
            color: modelData.color
            Behavior on width { NumberAnimation { duration: look.duration; easing: look.easing } }
            Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } }
        }
    }
}
