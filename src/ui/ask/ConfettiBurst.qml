import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The dots of the last burst: at rest in the centre, then flying out, shrinking and fading
// together. Takes no pointer input; hidden from accessibility.
Item {
    id: burst

    required property ConfettiViewModel confetti

    Accessible.ignored: true

    Repeater {
        model: burst.confetti.bits
        delegate: Item {
            id: dot
            required property real dx
            required property real dy
            required property real size
            required property color color
            x: (burst.width - dot.size) / 2 + Rules.pickNumber(burst.confetti.flown, dot.dx, 0)
            y: (burst.height - dot.size) / 2 + Rules.pickNumber(burst.confetti.flown, dot.dy, 0)
            width: dot.size
            height: dot.size
            scale: Rules.pickNumber(burst.confetti.flown, burst.confetti.flownScale, 1)
            opacity: Rules.pickNumber(burst.confetti.flown, 0, 1)
            Behavior on x { NumberAnimation { duration: burst.confetti.flight; easing: burst.confetti.easing } }
            Behavior on y { NumberAnimation { duration: burst.confetti.flight; easing: burst.confetti.easing } }
            Behavior on scale { NumberAnimation { duration: burst.confetti.flight; easing: burst.confetti.easing } }
            Behavior on opacity { NumberAnimation { duration: burst.confetti.flight; easing: burst.confetti.easing } }
            Rectangle {
                anchors.fill: parent
                radius: dot.size / 2
                color: dot.color
            }
        }
    }
}
