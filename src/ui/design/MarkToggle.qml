import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A small pill toggle of a symbol and a word; on, it takes its meaning's colours and turns
// the symbol by `spin` under the bouncy spring.
T.AbstractButton {
    id: control

    property string title
    property string onTitle
    property string systemImage
    property string onSystemImage
    property string meaning: "important"
    property real spin: 0
    property bool isOn: false

    signal activated()

    focusPolicy: Qt.TabFocus
    implicitWidth: row.implicitWidth + 19
    implicitHeight: 28
    opacity: look.opacity
    scale: look.scale
    readonly property int spokenRole: Accessible.CheckBox
    Accessible.role: Accessible.CheckBox
    Accessible.name: control.title
    Accessible.description: Rules.markToggleValue(control.isOn, control.onTitle)
    onClicked: control.activated()

    MarkToggleLook {
        id: look
        item: control
        isOn: control.isOn
        meaning: control.meaning
        spin: control.spin
        enabled: control.enabled
        hovering: hover.hovered
        focused: control.FocusMark.shown
        pressed: control.pressed
    }
    HoverHandler {
        id: hover
        cursorShape: look.cursor
    }
    // The lift alone is too faint a focus mark: the kit's ring goes round the capsule.
    FocusRing {
        shapeRadius: control.height / 2
    }
    background: Rectangle {
        radius: height / 2
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
    contentItem: Item {
        Row {
            id: row
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            SymbolSwap {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                name: Rules.pick(control.isOn, Rules.orTitle(control.onSystemImage, control.systemImage), control.systemImage)
                size: 12
                weight: "semibold"
                color: look.ink
                motion: "bouncy"
                rotation: look.rotation
                Behavior on rotation { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Rules.pick(control.isOn, Rules.orTitle(control.onTitle, control.title), control.title)
                textFormat: Text.PlainText
                font: Design.captionEmphasis
                color: look.ink
            }
        }
    }
}
