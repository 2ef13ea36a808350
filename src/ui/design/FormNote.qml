import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A hint or error line under a form, with an optional action. The action keeps the kit button's
// 28 pt and stands on the first line, reaching past the text above and below, so the note is as
// tall as its text.
Item {
    id: note

    property string text
    property string kind: "hint"
    property string actionTitle
    property bool offersAction: false
    property real maxWidth: 320

    signal action()

    x: 4
    implicitWidth: line.width + Rules.pickNumber(actionButton.visible, actionButton.implicitWidth + 4, 0)
    implicitHeight: line.height
    Accessible.role: Accessible.StaticText
    Accessible.name: note.text

    FontMetrics {
        id: firstLine
        font: Design.callout
    }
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
        id: actionButton
        objectName: "noteAction"
        x: line.width + 4
        y: (firstLine.height - actionButton.height) / 2
        visible: Rules.presentBoth(note.actionTitle, note.offersAction)
        title: note.actionTitle
        variant: "quiet"
        tone: "primary"
        onClicked: note.action()
    }
}
