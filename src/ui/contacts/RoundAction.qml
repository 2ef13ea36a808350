// A small round icon button of a note row.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: action

    property string systemImage
    property string help
    property bool keeps: false

    signal activated()

    width: look.roundSize
    height: look.roundSize
    Accessible.role: Accessible.Button
    Accessible.name: action.help

    NotesLook {
        id: look
    }
    Rectangle {
        anchors.fill: parent
        radius: look.roundRadius
        color: look.roundFill(pointer.hovered)
    }
    Symbol {
        anchors.centerIn: parent
        name: action.systemImage
        size: look.roundSymbol
        weight: look.heavy
        color: look.roundInk(pointer.hovered, action.keeps)
    }
    HoverHandler {
        id: pointer
        cursorShape: Qt.PointingHandCursor
    }
    TooltipTip {
        item: action
        text: action.help
        hovering: pointer.hovered
    }
    TapHandler {
        onTapped: action.activated()
    }
}
