// "All " and the number of saved notes, leading to the notes page.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: chip

    property string title
    property string spoken

    signal activated()

    implicitWidth: label.implicitWidth + look.chipInsetsH
    implicitHeight: label.implicitHeight + look.chipInsetsV
    text: chip.spoken
    onClicked: chip.activated()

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
            color: look.allChipInk(chip.hovering)
            Behavior on color { ColorAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: look.chevron
            size: look.chevronSize
            weight: look.bold
            color: look.allChipInk(chip.hovering)
            transform: Translate {
                x: look.allChevronShift(chip.hovering)
                Behavior on x { NumberAnimation { duration: look.hoverMs; easing.type: Easing.OutQuad } }
            }
        }
    }
}
