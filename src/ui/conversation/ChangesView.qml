// What an answer changed: the check mark, the headline (a disclosure) or the first change, the
// undo part, the other changes or the open list with counts, and a refused undo's text.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Column {
    id: view

    required property TurnViewModel turn
    readonly property var look: view.turn.look
    readonly property var words: view.turn.words
    readonly property var changes: view.turn.changes

    spacing: view.look.rowSpacing

    Row {
        objectName: "changesHeader"
        spacing: view.look.memoryGap
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: view.words.changesSymbol
            size: view.look.changesIcon
            color: view.changes.checkColor
        }
        VornPressable {
            objectName: "headline"
            anchors.verticalCenter: parent.verticalCenter
            visible: view.changes.hasHeadline
            implicitWidth: headline.implicitWidth
            implicitHeight: headline.implicitHeight
            text: view.changes.headlineLabel
            onClicked: view.turn.toggleChanges()
            Row {
                id: headline
                spacing: view.look.headlineGap
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.changes.headline
                    textFormat: Text.PlainText
                    font: view.changes.font
                    color: view.changes.textColor
                }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.words.chevron
                    size: view.look.changesChevron
                    weight: view.words.bold
                    rotation: view.changes.chevronTurn
                    color: view.changes.textColor
                }
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, view.width - (view.look.changesInset + view.look.changesInset + view.look.changesInset + view.look.changesInset))
            visible: !view.changes.hasHeadline
            text: view.changes.first
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: view.changes.font
            color: view.changes.textColor
        }
        VornButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.changes.showsUndo
            title: view.words.undo
            variant: view.words.quiet
            tone: view.words.primary
            onClicked: view.turn.undo()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.changes.showsState
            text: view.changes.state
            textFormat: Text.PlainText
            font: Design.caption
            color: Design.tertiary
        }
    }
    Repeater {
        model: view.changes.rest
        Text {
            required property string modelData
            x: view.look.changesInset
            width: view.width - view.look.changesInset
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: view.changes.font
            color: view.changes.textColor
        }
    }
    Column {
        objectName: "changesList"
        x: view.look.changesInset
        spacing: view.look.memorySpacing
        visible: view.changes.open
        Repeater {
            model: view.changes.rows
            Row {
                required property var modelData
                spacing: view.look.rowSpacing
                Text {
                    text: modelData.text
                    textFormat: Text.PlainText
                    font: view.changes.rowFont
                    color: view.changes.textColor
                }
                Text {
                    visible: modelData.showsCount
                    text: modelData.count
                    textFormat: Text.PlainText
                    font: Design.caption
                    color: Design.tertiary
                }
            }
        }
    }
    Text {
        x: view.look.changesInset
        visible: view.changes.refused
        text: view.changes.refusal
        textFormat: Text.PlainText
        font: Design.caption
        color: Design.tertiary
    }
}
