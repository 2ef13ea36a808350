// A fraction as a soft rounded bar filling from the left; changes take the gentle spring.
import QtQuick
import Vorn.Design

Item {
    id: bar

    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion

    property alias fraction: look.fraction
    property alias meaning: look.meaning
    readonly property alias clamped: look.clamped

    SoftProgressLook { id: look; reduceMotion: bar.envReduceMotion }

    Accessible.role: Accessible.ProgressBar
    Accessible.description: look.value

    Rectangle {
        anchors.fill: parent
        radius: bar.height
        color: look.track
    }
    Rectangle {
        id: filled
        width: bar.width * look.clamped
        height: bar.height
        radius: bar.height
        color: look.fill
        Behavior on width { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
}
