// The one-line summary of an answer's sources; pressing it opens or closes their list.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Row {
    id: line

    required property TurnViewModel turn
    readonly property color ink: line.turn.sourceColor(hover.hovered)

    spacing: line.turn.look.rowSpacing
    Accessible.role: Accessible.Button
    Accessible.name: line.turn.sourceWords
    Accessible.description: line.turn.sourceHint

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: line.turn.sourceWords
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Design.caption
        color: line.ink
        Behavior on color { ColorAnimation { duration: line.turn.look.hoverDuration; easing.type: Easing.OutQuad } }
    }
    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: line.turn.sourceSymbol
        size: line.turn.look.chevronSize
        weight: line.turn.words.semibold
        color: line.ink
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: line.turn.toggleSources()
    }
}
