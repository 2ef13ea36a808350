import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The mood mark: the ring turns while thinking and grows a little while done.
Item {
    id: mark

    property real size: 20
    property string mood: "idle"
    property string accessibilityLabel
    readonly property bool motionAllowed: Rules.motionAllowed(mark.DesignEnvironment.reduceMotion, mark.DesignEnvironment.onScreen)

    implicitWidth: mark.size
    implicitHeight: mark.size
    Accessible.role: Accessible.Graphic
    Accessible.name: mark.accessibilityLabel
    Accessible.description: Rules.moodWord(mark.mood)
    Accessible.ignored: Rules.not_(Rules.present(mark.accessibilityLabel))

    VornRingMark {
        anchors.centerIn: parent
        size: mark.size
        turning: Rules.turns(mark.mood, true)
        scale: Rules.moodMarkScale(mark.mood, mark.motionAllowed)
        // The spring runs only with motion allowed; without it the scale changes at once.
        Behavior on scale {
            enabled: mark.motionAllowed
            NumberAnimation {
                duration: Design.motionDuration("bouncy", Rules.not_(mark.motionAllowed))
                easing: Design.motionEasing("bouncy", Rules.not_(mark.motionAllowed)) // qmllint disable type unqualified
            }
        }
    }
}
