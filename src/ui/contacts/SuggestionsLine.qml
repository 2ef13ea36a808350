// "Vorn noticed N things · Review": the count of suggestions, leading to the notes page.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: line

    property string noticed
    property string reviewTitle

    signal activated()

    implicitWidth: content.implicitWidth
    implicitHeight: content.implicitHeight
    text: line.noticed
    onClicked: line.activated()

    NotesLook {
        id: look
    }
    Row {
        id: content
        spacing: look.chipGap
        VornMark {
            anchors.verticalCenter: parent.verticalCenter
            size: look.lineMark
            mood: look.idle
            Accessible.ignored: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: line.noticed
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.violetInk
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: look.dot
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.quaternary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: line.reviewTitle
            textFormat: Text.PlainText
            font.family: Design.callout.family
            font.pixelSize: Design.callout.pixelSize
            font.weight: Font.Medium
            color: look.reviewInk(line.hovering)
        }
    }
}
