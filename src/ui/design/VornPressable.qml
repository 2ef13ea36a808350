import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The kit's one way to make a thing pressable: a plain button whose label is drawn unchanged. It
// shows the pointing hand while enabled, takes focus from Tab and draws the focus ring then, is
// pressed by a click, Space and Return, and offers a screen reader its press action under its
// name (`text`) and hint, under its `spokenRole`. `lifted` (enabled and hovered, focused or forced) and `hovering` are
// for its label; `ringRadius` is the corner radius of the shape the ring follows. While
// `takesPresses` is false it keeps its look but takes no clicks, keys or press actions.
//
//   VornPressable { text: "Sources"; hint: "Shows where this came from"; onClicked: ... }
T.AbstractButton {
    id: control

    property string hint
    // The role a screen reader meets (a tab, a menu item, a check box, one choice of several) and,
    // for a checkable role, whether it is on.
    property int spokenRole: Accessible.Button
    property bool spokenChecked: false
    property real ringRadius: 0
    // False where the control's container draws the ring (a tab inside its track).
    property bool drawsRing: true
    property alias takesPresses: pressLook.takesPresses
    readonly property alias lifted: pressLook.lifted
    readonly property bool hovering: hover.hovered
    // It holds the focus and its window shows focus marks (the kit's focus rule).
    readonly property bool focusShown: FocusMark.shown

    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    Accessible.role: control.spokenRole
    Accessible.name: control.text
    Accessible.description: control.hint
    Accessible.onPressAction: pressLook.press()

    PressableLook {
        id: pressLook
        item: control
        enabled: control.enabled
        hovering: hover.hovered
        focused: control.focusShown
        pressed: control.pressed
    }
    HoverHandler {
        id: hover
        cursorShape: pressLook.cursor
    }
    FocusRing {
        shapeRadius: control.ringRadius
        visible: Rules.both(control.drawsRing, pressLook.ringShown)
        z: 1
    }
}
