// A line that a bright band crosses while it is still being read: only the glyphs light up,
// the band takes no clicks and is hidden from accessibility; still while motion is reduced or
// the panel is off screen.
import QtQuick
// Debian ships this module without the types file of its private part.
// qmllint disable import
import Qt5Compat.GraphicalEffects
// qmllint enable import
import Vorn.Design
import Vorn.Calendar

Item {
    id: sweep

    readonly property bool envReduceMotion: DesignEnvironment.reduceMotion
    required property MeetingCardViewModel card
    property alias text: line.text
    property alias font: line.font
    property alias color: line.color
    property bool isOn: false
    // The kit's override counts as well as the system setting.
    readonly property bool running: Rules.both(Rules.both(sweep.isOn, gate.moving), Rules.not_(sweep.envReduceMotion))

    implicitWidth: line.implicitWidth
    implicitHeight: line.implicitHeight

    MotionGate { id: gate; item: sweep }

    Text {
        id: line
        anchors.fill: parent
        textFormat: Text.PlainText
    }
    Item {
        id: band
        anchors.fill: parent
        visible: false
        Rectangle {
            id: light
            width: band.width * sweep.card.words.sweepBand
            height: band.height
            x: -light.width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: sweep.card.words.sweepClear }
                GradientStop { position: sweep.card.words.sweepMiddle; color: sweep.card.words.sweepLight }
                GradientStop { position: 1; color: sweep.card.words.sweepClear }
            }
            NumberAnimation on x {
                running: sweep.running
                loops: Animation.Infinite
                from: -light.width
                to: band.width
                duration: sweep.card.words.sweepMillis
                easing: sweep.card.words.sweepEasing // qmllint disable type unqualified
            }
        }
    }
    OpacityMask {
        anchors.fill: parent
        visible: Rules.both(sweep.running, sweep.shaded)
        source: band
        maskSource: line
        enabled: false
        Accessible.ignored: true
    }
    // Where the renderer draws no shader pass, the glyphs in the band's colour in slices across it.
    readonly property bool shaded: Rules.drawsShaderEffects(sweep.GraphicsInfo.api)
    Loader {
        anchors.fill: parent
        active: Rules.both(sweep.running, Rules.not_(sweep.shaded))
        enabled: false
        sourceComponent: BandSlices {
            // qmllint disable unqualified
            at: light.x
            bandWidth: light.width
            middle: sweep.card.words.sweepMiddle
            content: Component {
                Text {
                    // qmllint disable unqualified
                    text: line.text
                    font: line.font
                    color: sweep.card.words.sweepLight
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
