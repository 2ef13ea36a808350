// A reminder an answer made or changed: its title, when it fires and where it came from, and
// "Change time" and "Delete", or the line that says it was deleted or closed.
import QtQuick
import Vorn.Design
import Vorn.Reminders
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Rectangle {
    id: view

    required property var card
    required property TurnViewModel turn
    readonly property var look: view.turn.look
    readonly property var words: view.turn.words
    // The widest the content may grow; longer lines wrap or elide inside it.
    readonly property real inner: view.card.maxWidth - (view.look.cardPadding + view.look.cardPadding)
    readonly property real textColumn: view.inner - (view.look.reminderCircle + view.look.cardSpacing)

    width: Math.max(view.card.minWidth, Math.min(view.card.maxWidth, content.implicitWidth + (view.look.cardPadding + view.look.cardPadding)))
    height: content.implicitHeight + (view.look.cardPadding + view.look.cardPadding)
    radius: view.look.cardRadius
    color: Design.paneFill
    Accessible.role: Accessible.Grouping
    Accessible.name: view.card.label

    Column {
        id: content
        x: view.look.cardPadding
        y: view.look.cardPadding
        width: view.width - (view.look.cardPadding + view.look.cardPadding)
        spacing: view.look.cardSpacing
        Row {
            spacing: view.look.cardSpacing
            Item {
                width: view.look.reminderCircle
                height: view.look.reminderCircle
                Rectangle {
                    anchors.fill: parent
                    radius: width * view.look.capsule
                    color: Design.blue
                    opacity: view.look.reminderTint
                }
                Symbol {
                    objectName: "reminderIcon"
                    anchors.centerIn: parent
                    name: view.card.icon
                    size: view.look.reminderIcon
                    weight: view.words.medium
                    color: Design.blue
                }
            }
            Column {
                spacing: view.look.rowSpacing
                Text {
                    width: Math.min(implicitWidth, view.textColumn)
                    wrapMode: Text.Wrap
                    text: view.card.title
                    textFormat: Text.PlainText
                    font: view.look.reminderTitleFont
                    color: Design.primary
                }
                Row {
                    objectName: "reminderTimeLine"
                    spacing: view.look.reminderLineGap
                    WhenText {
                        objectName: "reminderTime"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.card.hasTime
                        date: view.card.time
                        style: view.look.momentStyle
                        font: view.look.reminderTimeFont
                        ink: Design.blue
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !view.card.hasTime
                        text: view.words.noTime
                        textFormat: Text.PlainText
                        font: view.look.reminderTimeFont
                        color: Design.secondary
                    }
                    Text {
                        id: origin
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.card.hasOrigin
                        // What the time leaves of the column.
                        width: Math.min(implicitWidth, Math.max(0, view.textColumn - origin.x))
                        elide: Text.ElideRight
                        text: view.card.origin
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font: Design.caption
                        color: Design.tertiary
                    }
                }
                // Empty without links: a column of no height takes no spacing.
                Column {
                    objectName: "reminderLinks"
                    spacing: view.look.reminderLinkGap
                    Repeater {
                        model: view.card.links
                        Text {
                            required property string modelData
                            width: Math.min(implicitWidth, view.textColumn)
                            elide: Text.ElideRight
                            text: modelData
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font: Design.caption
                            color: Design.tertiary
                        }
                    }
                }
            }
        }
        // The footer: the status line of a deleted or closed reminder, or the moved line, the
        // error and the time actions, 4 pt apart.
        // Its lines count in the card's width, up to the card's widest; longer ones wrap.
        Column {
            id: footer
            objectName: "reminderFooter"
            width: Math.min(view.inner, Math.max(Rules.pickNumber(status.visible, status.x + status.implicitWidth, 0),
                                                 Rules.pickNumber(moved.visible, moved.x + moved.implicitWidth, 0),
                                                 Rules.pickNumber(error.visible, error.x + error.implicitWidth, 0),
                                                 Rules.pickNumber(buttons.visible, buttons.x + buttons.implicitWidth, 0),
                                                 Rules.pickNumber(later.visible, view.inner, 0)))
            spacing: view.look.rowSpacing
            Text {
                id: status
                objectName: "reminderStatus"
                x: view.look.reminderIndent
                width: Math.min(implicitWidth, footer.width - x)
                wrapMode: Text.Wrap
                visible: view.card.showsLine
                topPadding: view.look.rowSpacing
                bottomPadding: view.look.rowSpacing
                text: view.card.line
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.secondary
            }
            Row {
                id: moved
                objectName: "reminderMoved"
                x: view.look.reminderIndent
                visible: view.card.showsMoved
                spacing: view.look.rowSpacing
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.words.movedTo
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                }
                WhenText {
                    anchors.verticalCenter: parent.verticalCenter
                    date: view.card.movedTo
                    style: view.look.momentStyle
                    font: Design.callout
                }
            }
            Text {
                id: error
                objectName: "reminderError"
                x: view.look.reminderIndent
                width: Math.min(implicitWidth, footer.width - x)
                wrapMode: Text.Wrap
                visible: view.card.hasError
                topPadding: view.look.rowSpacing
                bottomPadding: view.look.rowSpacing
                text: view.card.error
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.primary
            }
            Loader {
                id: later
                width: view.inner
                active: view.card.showsLater
                visible: view.card.showsLater
                enabled: view.card.enabled
                sourceComponent: LaterMenu {
                    width: view.inner
                    later: view.turn.laterMenu(view.card.id)
                }
            }
            Row {
                id: buttons
                objectName: "reminderButtons"
                x: view.look.reminderButtons
                spacing: view.look.rowSpacing
                visible: view.card.showsButtons
                enabled: view.card.enabled
                VornButton {
                    title: view.words.changeTime
                    variant: view.words.quiet
                    tone: view.words.secondary
                    onClicked: view.turn.changeTime(view.card.id)
                }
                VornButton {
                    title: view.words.delete
                    variant: view.words.quiet
                    tone: view.words.secondary
                    onClicked: view.turn.deleteReminder(view.card.id)
                }
            }
        }
    }
}
