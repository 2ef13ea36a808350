import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The mascot: the moving figure while on screen with motion allowed (rebuilt whenever its
// motion changes), else the still face; a hop when the mood becomes happy. A new mood fades in
// and hops only while the mascot is shown: hidden, it takes the mood at once and runs nothing.
Item {
    id: zuduvi

    property real size: 28
    property string mood: "idle"
    property string accessibilityLabel
    // Drawn and on screen: a hidden mascot (in a layer not shown) shows its still face: moving,
    // it would ask for frames.
    readonly property bool shown: Rules.both(zuduvi.visible, zuduvi.DesignEnvironment.onScreen)
    readonly property bool moves: Rules.motionAllowed(zuduvi.DesignEnvironment.reduceMotion, zuduvi.shown)
    readonly property string identity: Rules.zuduviIdentity(zuduvi.mood, zuduvi.moves)
    readonly property var hop: Rules.zuduviHop(zuduvi.mood, zuduvi.DesignEnvironment.reduceMotion)

    implicitWidth: zuduvi.size
    implicitHeight: zuduvi.size
    Accessible.role: Accessible.Graphic
    Accessible.name: zuduvi.accessibilityLabel
    Accessible.description: Rules.moodWord(zuduvi.mood)
    Accessible.ignored: Rules.not_(Rules.present(zuduvi.accessibilityLabel))

    // Hidden, the hop takes no time; hidden mid-way, it ends where it was going.
    onMoodChanged: hopping.restart()
    onShownChanged: hopping.complete()

    // The moving figure's clock lives here, not in the figure: a figure let go by its Loader keeps
    // no frame animation running until it is deleted. A fresh figure starts at 0.
    property real time: 0
    onIdentityChanged: zuduvi.time = 0
    FrameAnimation {
        running: zuduvi.moves
        onTriggered: zuduvi.time = zuduvi.time + frameTime
    }

    // A new identity builds the content anew: a fresh figure and fresh motions.
    Item {
        id: content
        anchors.fill: parent
        Repeater {
            model: Rules.identityModel(zuduvi.identity)
            delegate: Loader {
                anchors.centerIn: parent
                sourceComponent: Rules.pickComponent(zuduvi.moves, moving, still)
            }
        }
    }
    Component {
        id: moving
        ZuduviFigure {
            id: figure
            size: zuduvi.size
            mood: zuduvi.mood
            moving: true
            width: zuduvi.size + 2 * figure.margin
            height: zuduvi.size + 2 * figure.margin
            time: zuduvi.time
            shown: zuduvi.shown
            onMoodReplaced: movingFade.restart()
            onShownChanged: movingFade.complete()
            NumberAnimation {
                id: movingFade
                target: figure
                property: "fade"
                from: 0
                to: 1
                duration: Design.motionDuration("snappy", zuduvi.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing("snappy", zuduvi.DesignEnvironment.reduceMotion)
            }
        }
    }
    Component {
        id: still
        ZuduviFigure {
            id: face
            objectName: "zuduviFace"
            size: zuduvi.size
            mood: zuduvi.mood
            moving: false
            width: zuduvi.size
            height: zuduvi.size
            shown: zuduvi.shown
            onMoodReplaced: stillFade.restart()
            onShownChanged: stillFade.complete()
            NumberAnimation {
                id: stillFade
                target: face
                property: "fade"
                from: 0
                to: 1
                duration: Design.motionDuration("snappy", zuduvi.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing("snappy", zuduvi.DesignEnvironment.reduceMotion)
            }
        }
    }
    SequentialAnimation {
        id: hopping
        ParallelAnimation {
            NumberAnimation {
                target: content
                property: "rotation"
                to: zuduvi.hop.rotation
                duration: Rules.pickNumber(zuduvi.shown, Design.motionDuration("bouncy", false), 0)
                easing: Design.motionEasing("bouncy", false) // qmllint disable type unqualified
            }
            NumberAnimation {
                target: content
                property: "scale"
                to: zuduvi.hop.scale
                duration: Rules.pickNumber(zuduvi.shown, Design.motionDuration("bouncy", false), 0)
                easing: Design.motionEasing("bouncy", false) // qmllint disable type unqualified
            }
        }
        ParallelAnimation {
            NumberAnimation {
                target: content
                property: "rotation"
                to: 0
                duration: Rules.pickNumber(zuduvi.shown, Design.motionDuration("bouncy", false), 0)
                easing: Design.motionEasing("bouncy", false) // qmllint disable type unqualified
            }
            NumberAnimation {
                target: content
                property: "scale"
                to: 1
                duration: Rules.pickNumber(zuduvi.shown, Design.motionDuration("bouncy", false), 0)
                easing: Design.motionEasing("bouncy", false) // qmllint disable type unqualified
            }
        }
    }
}
