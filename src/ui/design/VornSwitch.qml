import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A bare switch: shows the caller's `isOn` and reports each activation; busy disables it.
T.AbstractButton {
    id: control

    property bool isOn: false
    property string meaning
    property bool isBusy: false

    signal activated()

    focusPolicy: Qt.TabFocus
    enabled: Rules.not_(control.isBusy)
    implicitWidth: 38
    implicitHeight: 22
    checkable: false
    readonly property int spokenRole: Accessible.CheckBox
    Accessible.role: Accessible.CheckBox
    Accessible.description: Rules.onOff(control.isOn)
    onClicked: control.activated()

    HoverHandler {
        id: hover
        cursorShape: track.look.cursor
    }
    // The lifted track alone is too faint a focus mark: the kit's ring goes round it.
    FocusRing {
        shapeRadius: control.height / 2
    }
    contentItem: SwitchTrack {
        id: track
        isOn: control.isOn
        meaning: control.meaning
        isBusy: control.isBusy
        isPressed: control.pressed
        hovering: hover.hovered
        focused: control.FocusMark.shown
        controlEnabled: control.enabled
    }
}
