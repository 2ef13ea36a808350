// Where the user stands in a sequence of steps: short segments, the current one wider.
import QtQuick
import Vorn.Design

Row {
    id: root

    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias current: look.current
    property alias count: look.count

    StepProgressLook { id: look; reduceMotion: root.envReduceMotion }

    spacing: look.spacing
    Accessible.role: Accessible.ProgressBar
    Accessible.name: look.label

    Repeater {
        model: look.segments
        Rectangle {
            id: segment
            required property var modelData
            width: modelData.width
            height: modelData.height
            radius: modelData.radius
            color: modelData.color
            Behavior on width { NumberAnimation { duration: segment.modelData.duration; easing: look.easing } } // qmllint disable type unqualified
            Behavior on color { ColorAnimation { duration: segment.modelData.duration; easing: look.easing } } // qmllint disable type unqualified
        }
    }
}
