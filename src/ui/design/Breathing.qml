import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Breathing of a mark: while on and on screen, `opacity` swings from 1 to `softest` and back
// on the kit's breathe curve; the mark binds its opacity to it.
//
//   Breathing { id: breath; target: glyph; isOn: preparing; softest: 0.45 }
//   opacity: breath.opacity
FrameAnimation {
    id: breathing

    property Item target
    property bool isOn: false
    property real softest: 1
    readonly property real opacity: breathing.look.opacity
    property BreathingLook look: BreathingLook {
        item: breathing.target
        isOn: breathing.isOn
        softest: breathing.softest
    }

    running: breathing.look.active
    onTriggered: breathing.look.tick()
}
