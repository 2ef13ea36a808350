import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A hint or error line under a form, with an optional action.
Row {
    id: note

    property string text
    property string kind: "hint"
    property string actionTitle
    property bool offersAction: false
    property real maxWidth: 320

    signal action()

    x: 4
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: note.text

    Text {
        id: line
        width: Math.min(implicitWidth, note.maxWidth - 8)
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Rules.noteColor(note.kind)
    }
    VornButton {
        anchors.verticalCenter: line.verticalCenter
        visible: Rules.presentBoth(note.actionTitle, note.offersAction)
        height: line.height
        title: note.actionTitle
        variant: "quiet"
        tone: "primary"
        onClicked: note.action()
    }
}
