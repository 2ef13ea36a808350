// The newest progress steps of an answer: a check for a finished one, a working line else.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Column {
    id: view

    required property TurnViewModel turn
    readonly property var look: view.turn.look

    spacing: view.look.rowSpacing
    Accessible.role: Accessible.StaticText

    Repeater {
        model: view.turn.steps
        Column {
            id: row
            required property var modelData
            width: view.width
            Row {
                spacing: view.look.stepSpacing
                visible: row.modelData.done
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    width: view.look.stepCheckWidth
                    name: view.turn.words.check
                    size: view.look.stepCheckSize
                    weight: view.turn.words.bold
                    color: Design.green
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: view.width - view.look.stepCheckWidth - view.look.stepSpacing
                    text: row.modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Design.callout
                    color: Design.tertiary
                }
            }
            WorkingLine {
                visible: row.modelData.running
                text: row.modelData.text
                font: view.look.workingFont
                color: Design.secondary
                size: view.look.loaderSize
            }
        }
    }
}
