import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One drawn tip: never wrapped or truncated, never read aloud, never hit by the pointer.
Item {
    id: tip

    property string label
    property bool showing: true
    // The host's requests, whose fades the tip runs.
    required property TooltipRequests requests

    implicitWidth: text.implicitWidth + 18
    implicitHeight: text.implicitHeight + 10
    width: implicitWidth
    height: implicitHeight
    opacity: 0
    enabled: false
    Accessible.ignored: true

    states: State {
        name: "shown"
        when: tip.showing
        PropertyChanges { target: tip; opacity: 1 }
    }
    transitions: [
        Transition { to: "shown"; NumberAnimation { property: "opacity"; duration: tip.requests.fadeInMs; easing: tip.requests.fadeEasing } },
        Transition { from: "shown"; NumberAnimation { property: "opacity"; duration: tip.requests.fadeOutMs; easing: tip.requests.fadeEasing } }
    ]

    CastGlow {
        anchors.fill: capsule
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        glowRadius: 4
        cornerRadius: capsule.radius
        color: Design.shadow
    }
    Rectangle {
        id: capsule
        anchors.fill: parent
        radius: height / 2
        color: Design.solidSurface
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: tip.label
        textFormat: Text.PlainText
        font: Design.systemFont(12, "medium")
        color: Design.primary
    }
}
