import QtQuick
import QtQuick.Templates as T
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A wide tinted band that is one on/off control, with a glyph, a title, a detail line and a
// switch whose knob bears the glyph; leaning shows a change asked for but not made.
T.AbstractButton {
    id: control

    property string title
    property string detail
    property bool isOn: false
    property string meaning: "stopReading"
    property string glyph: "eye"
    property bool isLeaning: false
    property bool isPreparing: false
    property bool isBusy: false

    signal activated()

    focusPolicy: Qt.TabFocus
    enabled: Rules.not_(control.isBusy)
    implicitWidth: 320
    implicitHeight: row.implicitHeight + 24
    opacity: look.opacity
    scale: look.pressScale
    readonly property int spokenRole: Accessible.CheckBox
    Accessible.role: Accessible.CheckBox
    Accessible.name: control.title
    Accessible.description: control.detail
    onClicked: control.activated()

    BandLook {
        id: look
        item: control
        isOn: control.isOn
        meaning: control.meaning
        glyph: control.glyph
        isLeaning: control.isLeaning
        isPreparing: control.isPreparing
        isBusy: control.isBusy
        enabled: control.enabled
        hovering: hover.hovered
        focused: control.FocusMark.shown
        pressed: control.pressed
    }
    HoverHandler {
        id: hover
        cursorShape: look.cursor
    }
    // The band's tint alone is too faint a focus mark: the kit's ring goes round it.
    FocusRing {
        shapeRadius: 16
        z: 1
    }
    background: Rectangle {
        radius: 16
        color: look.fill
        Behavior on color { ColorAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight
        Row {
            id: row
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            spacing: 12
            BandGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                size: 20
                isEye: look.isEye
                openness: look.openness
                bookmarkSymbol: look.bookmarkSymbol
                color: look.titleColor
                breathing: look.breathing
                look: look
            }
            Column {
                id: texts
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 24 - 46 - 44
                spacing: 2
                Text {
                    width: texts.width
                    text: control.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Design.bodyEmphasis
                    color: look.titleColor
                }
                Text {
                    width: texts.width
                    visible: Rules.present(control.detail)
                    text: control.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Design.callout
                    color: Design.secondary
                }
            }
            Item {
                width: 8
                height: 1
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 46
                height: 26
                Rectangle {
                    anchors.fill: parent
                    radius: 13
                    color: look.trackFill
                }
                SoftShadow {
                    source: knob
                    cornerRadius: knob.radius
                    radius: 2
                    verticalOffset: 1
                    color: Design.shadow
                }
                Rectangle {
                    id: knob
                    width: 20
                    height: 20
                    radius: 10
                    x: 13 + look.knobOffset
                    y: 3
                    color: Design.primary
                    Behavior on x { NumberAnimation { duration: look.duration; easing: look.easing } } // qmllint disable type unqualified
                    BandGlyph {
                        anchors.centerIn: parent
                        size: 13
                        lineWidth: 1.5
                        isEye: look.isEye
                        openness: look.openness
                        bookmarkSymbol: look.bookmarkSymbol
                        color: look.knobGlyph
                        breathing: look.breathing
                        look: look
                            }
                }
            }
        }
    }
}
