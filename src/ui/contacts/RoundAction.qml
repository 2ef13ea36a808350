// A small round icon button of a note row.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: round

    property string systemImage
    property string help
    property bool keeps: false

    signal activated()

    width: look.roundSize
    height: look.roundSize
    text: round.help
    ringRadius: look.roundRadius
    onClicked: round.activated()

    NotesLook {
        id: look
    }
    Rectangle {
        anchors.fill: parent
        radius: look.roundRadius
        color: look.roundFill(round.hovering)
    }
    Symbol {
        anchors.centerIn: parent
        name: round.systemImage
        size: look.roundSymbol
        weight: look.heavy
        color: look.roundInk(round.hovering, round.keeps)
    }
    TooltipTip {
        item: round
        text: round.help
        hovering: round.hovering
    }
}
