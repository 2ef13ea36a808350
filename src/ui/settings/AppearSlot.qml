import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

// Content that comes and goes with the appear transition on the snappy preset (a plain fade
// under reduce motion). It takes room only while shown, so what follows closes up at once while
// the content fades out, and it is drawn until the fade has run. `present` holds from the start
// of the coming in to the end of the leave: content built only while drawn binds to it. `below`
// is room kept under the content while it is shown.
Item {
    id: slot

    property alias shown: swap.shown
    readonly property alias present: swap.present
    default property alias content: swap.content
    property real below: 0

    visible: Rules.either(slot.shown, slot.present)
    height: Rules.pickNumber(slot.shown, swap.implicitHeight + slot.below, 0)

    SettingsLook {
        id: look
    }
    VornTransition {
        id: swap
        width: slot.width
        kind: look.appear
        motion: look.snappy
    }
}
