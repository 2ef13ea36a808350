// "Who did you mean?": one row per candidate; marking one offers "Message" and its name.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Rectangle {
    id: view

    required property TurnViewModel turn
    readonly property var look: view.turn.look

    width: Math.max(view.look.choiceMin, Math.min(view.look.choiceMax, rows.implicitWidth + (view.look.choicePadding + view.look.choicePadding)))
    height: rows.implicitHeight + (view.look.choicePadding + view.look.choicePadding)
    radius: view.look.cardRadius
    color: Design.paneFill
    Accessible.role: Accessible.Grouping
    Accessible.name: view.turn.words.conversation

    Column {
        id: rows
        x: view.look.choicePadding
        y: view.look.choicePadding
        width: view.width - (view.look.choicePadding + view.look.choicePadding)
        spacing: view.look.choiceSpacing
        Repeater {
            model: view.turn.choiceCount
            VornPressable {
                id: row
                objectName: "choiceRow"
                required property int index
                readonly property var modelData: view.turn.choices[row.index]
                width: rows.width
                height: line.implicitHeight + (view.look.choiceRowV + view.look.choiceRowV)
                text: row.modelData.name
                Accessible.selected: row.modelData.marked
                onClicked: view.turn.select(row.modelData.handle)
                Row {
                    id: line
                    x: view.look.choiceRowH
                    y: view.look.choiceRowV
                    spacing: view.look.answerSpacing
                    Avatar {
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.modelData.name
                        photo: row.modelData.photo
                        size: view.look.draftAvatar
                        namesOnHover: true
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: view.look.choiceLineGap
                        Text {
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            font: Design.body
                            color: Design.primary
                        }
                        // The number comes and goes with the mark, on the snappy motion.
                        Item {
                            id: numberLine
                            objectName: "choiceNumber"
                            width: number.implicitWidth
                            height: number.implicitHeight * row.modelData.numberShare
                            visible: Rules.showing(numberLine.height)
                            clip: true
                            Behavior on height {
                                NumberAnimation {
                                    duration: Design.motionDuration(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                                    easing: Design.motionEasing(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                                }
                            }
                            Text {
                                id: number
                                text: row.modelData.number
                                textFormat: Text.PlainText
                                font: Design.callout
                                color: Design.secondary
                                opacity: row.modelData.numberShare
                                Behavior on opacity {
                                    NumberAnimation {
                                        duration: Design.motionDuration(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                                        easing: Design.motionEasing(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                                    }
                                }
                            }
                        }
                    }
                }
                Symbol {
                    objectName: "choiceCheck"
                    anchors.right: parent.right
                    anchors.rightMargin: view.look.choiceRowH
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: row.modelData.markShare
                    name: view.turn.words.check
                    size: view.look.choiceCheck
                    weight: view.turn.words.semibold
                    color: Design.violetInk
                    Behavior on opacity {
                        NumberAnimation {
                            duration: Design.motionDuration(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                            easing: Design.motionEasing(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                        }
                    }
                }
            }
        }
        // The message row enters and leaves with the appear transition while its room opens.
        Item {
            objectName: "choiceMessage"
            width: rows.width
            height: (message.height + view.look.answerSpacing) * view.turn.messageShare
            Behavior on height {
                NumberAnimation {
                    duration: Design.motionDuration(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(view.turn.words.snappy, view.DesignEnvironment.reduceMotion)
                }
            }
            VornTransition {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                shown: view.turn.showsMessage
                kind: view.turn.words.appear
                motion: view.turn.words.snappy
                VornButton {
                    id: message
                    objectName: "message"
                    title: view.turn.messageTitle
                    variant: view.turn.words.primary
                    meaning: view.turn.words.vorn
                    onClicked: view.turn.messagePicked()
                }
            }
        }
    }
}
