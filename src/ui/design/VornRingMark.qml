import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The ring as a square mark that turns (one clockwise turn every 2.4 s) while asked to, shown,
// on screen, with motion allowed; a fresh turn starts from angle 0.
Item {
    id: mark

    property real size: 20
    property bool turning: false
    property string accessibilityLabel
    // A hidden mark (in a sheet not shown) does not turn: its frames would be drawn for nothing.
    readonly property bool turnsNow: Rules.both(Rules.both(mark.turning, mark.visible),
                                                Rules.motionAllowed(mark.DesignEnvironment.reduceMotion,
                                                                    mark.DesignEnvironment.onScreen))

    implicitWidth: mark.size
    implicitHeight: mark.size
    Accessible.role: Accessible.Graphic
    Accessible.name: mark.accessibilityLabel
    Accessible.ignored: Rules.not_(Rules.present(mark.accessibilityLabel))

    // The turn's clock lives here, not in the loaded ring: a ring the Loader lets go keeps no
    // frame animation running until it is deleted.
    property real seconds: 0
    onTurnsNowChanged: mark.seconds = 0
    FrameAnimation {
        running: mark.turnsNow
        onTriggered: mark.seconds = mark.seconds + frameTime
    }

    Loader {
        anchors.centerIn: parent
        active: true
        sourceComponent: Rules.pickComponent(mark.turnsNow, turningRing, stillRing)
    }
    Component {
        id: stillRing
        VornRing {
            ringHeight: mark.size
        }
    }
    Component {
        id: turningRing
        VornRing {
            ringHeight: mark.size
            rotation: Rules.ringAngle(mark.seconds)
        }
    }
}
