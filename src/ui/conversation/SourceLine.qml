// The one-line summary of an answer's sources; pressing it opens or closes their list. The words
// keep to one line, cut at the tail, so the chevron stays in view.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: line

    required property TurnViewModel turn
    readonly property color ink: line.turn.sourceColor(line.hovering)

    text: line.turn.sourceWords
    hint: line.turn.sourceHint
    implicitWidth: words.implicitWidth + line.turn.look.rowSpacing + chevron.implicitWidth
    implicitHeight: Math.max(words.implicitHeight, chevron.implicitHeight)
    onClicked: line.turn.toggleSources()

    Text {
        id: words
        objectName: "sourceWords"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(words.implicitWidth, line.width - line.turn.look.rowSpacing - chevron.implicitWidth)
        text: line.turn.sourceWords
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Design.caption
        color: line.ink
        Behavior on color { ColorAnimation { duration: line.turn.look.hoverDuration; easing.type: Easing.OutQuad } }
    }
    Symbol {
        id: chevron
        objectName: "sourceChevron"
        anchors.left: words.right
        anchors.leftMargin: line.turn.look.rowSpacing
        anchors.verticalCenter: parent.verticalCenter
        name: line.turn.sourceSymbol
        size: line.turn.look.chevronSize
        weight: line.turn.words.semibold
        color: line.ink
        Behavior on color { ColorAnimation { duration: line.turn.look.hoverDuration; easing.type: Easing.OutQuad } }
    }
}
