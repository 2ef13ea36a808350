import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One glyph of the band switch: the eye at its openness, or the bookmark; breathes while
// preparing with motion allowed.
Item {
    id: glyph

    property bool isEye: true
    property real openness: 1
    property string bookmarkSymbol: "bookmark"
    property color color: Design.primary
    property real size: 20
    property real lineWidth: 1.6
    property bool breathing: false
    property BandLook look: BandLook {}

    implicitWidth: glyph.size
    implicitHeight: glyph.size
    Accessible.ignored: true

    Behavior on openness { NumberAnimation { duration: glyph.look.opennessDuration; easing: glyph.look.opennessEasing } } // qmllint disable type unqualified

    EyeGlyph {
        anchors.fill: parent
        visible: glyph.isEye
        openness: glyph.openness
        strokeColor: glyph.color
        lineWidth: glyph.lineWidth
    }
    SymbolSwap {
        anchors.centerIn: parent
        visible: Rules.not_(glyph.isEye)
        name: glyph.bookmarkSymbol
        size: glyph.size * 0.8
        color: glyph.color
        motion: "bouncy"
    }
    Breathing {
        id: breath
        target: glyph
        isOn: glyph.breathing
        softest: 0.45
    }
    opacity: breath.opacity
}
