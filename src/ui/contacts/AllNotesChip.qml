// "All " and the number of saved notes, leading to the notes page.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: chip

    property string title
    property string spoken

    signal activated()

    implicitWidth: label.implicitWidth + look.chipInsetsH
    implicitHeight: label.implicitHeight + look.chipInsetsV
    Accessible.role: Accessible.Button
    Accessible.name: chip.spoken
    Accessible.onPressAction: chip.activated()

    NotesLook {
        id: look
    }
    Row {
        id: label
        x: look.chipPadH
        y: look.chipPadV
        spacing: look.allGap
        Text {
            text: chip.title
            textFormat: Text.PlainText
            font.family: Design.callout.family
            font.pixelSize: Design.callout.pixelSize
            font.weight: Font.Medium
            color: look.allChipInk(pointer.hovered)
            Behavior on color { ColorAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: look.chevron
            size: look.chevronSize
            weight: look.bold
            color: look.allChipInk(pointer.hovered)
            transform: Translate {
                x: look.allChevronShift(pointer.hovered)
                Behavior on x { NumberAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
            }
        }
    }
    HoverHandler {
        id: pointer
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: chip.activated()
    }
}
