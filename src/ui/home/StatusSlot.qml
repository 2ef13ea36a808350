import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The one status line under the ask bar, with its single fix; nothing when all is well. When
// the line changes (another status, or the activity shown while the pointer rests on the
// mascot) the new content comes in on the snappy preset: it fades in as it grows from 98 %,
// or only fades under reduce motion.
Item {
    id: root

    required property HomeViewModel view
    // False while the slot is made: the line it starts with does not come in again.
    property bool ready: false

    Component.onCompleted: root.ready = true

    HomeLook { id: look }

    StatusLine {
        id: line
        objectName: "statusLine"
        // Its fix going while it holds the keyboard gives the keyboard to the ask field.
        LayerFocus.passing: true
        // Coming in again, its fix takes Tab from the start of the fade.
        DesignEnvironment.shown: true
        anchors.centerIn: parent
        visible: root.view.statusShown
        text: root.view.statusText
        mood: root.view.statusMood
        fixTitle: root.view.statusFixTitle
        offersFix: root.view.statusOffersFix
        onFix: root.view.statusFix()
        onTextChanged: swap.restart()
        onMoodChanged: swap.restart()
        onFixTitleChanged: swap.restart()
    }
    ParallelAnimation {
        id: swap
        NumberAnimation {
            target: line
            property: "opacity"
            from: 0
            to: 1
            duration: Rules.pickNumber(root.ready, Design.motionDuration(look.snappy, root.DesignEnvironment.reduceMotion), 0)
            easing: Design.motionEasing(look.snappy, root.DesignEnvironment.reduceMotion)
        }
        NumberAnimation {
            target: line
            property: "scale"
            from: Rules.pickNumber(root.DesignEnvironment.reduceMotion, 1, look.appearScale)
            to: 1
            duration: Rules.pickNumber(root.ready, Design.motionDuration(look.snappy, root.DesignEnvironment.reduceMotion), 0)
            easing: Design.motionEasing(look.snappy, root.DesignEnvironment.reduceMotion)
        }
    }
}
