// One fact Vorn kept: the fact line opens the row, which shows the message it came from and
// "Remove" and "Correct", or the correction editor.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: row

    required property KnowledgeViewModel knowledge
    required property var fact

    spacing: look.factSpacing

    NotesLook {
        id: look
    }

    VornPressable {
        objectName: "factLine"
        width: row.width
        height: Math.max(look.factMinHeight, line.implicitHeight)
        text: line.text
        hint: row.fact.hint
        onClicked: row.knowledge.toggle(row.fact.id)
        RichWords {
            id: line
            objectName: "factWords"
            enabled: false
            readonly property string text: row.fact.maybe + row.fact.text
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            runs: row.fact.runs
        }
    }

    // Opening comes in with the appear transition on the snappy spring (a fade under reduce motion).
    VornTransition {
        objectName: "openTransition"
        width: row.width
        column: true
        shown: row.fact.open
        kind: look.appear
        motion: look.snappy
        Column {
            objectName: "openBlock"
            width: row.width
            enabled: Rules.not_(row.fact.busy)
            spacing: look.factSpacing
            bottomPadding: look.factSpacing

            Text {
                width: parent.width
                visible: Rules.not_(row.fact.hasSource)
                text: row.knowledge.noSource
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: Design.tertiary
            }
            Rectangle {
                objectName: "sourceCard"
                width: parent.width
                height: source.implicitHeight
                visible: row.fact.hasSource
                radius: look.sourceRadius
                color: look.sourceFill
                Column {
                    id: source
                    x: look.sourcePadH
                    width: parent.width - look.sourceInsetsH
                    topPadding: look.sourcePadV
                    bottomPadding: look.sourcePadV
                    spacing: look.sourceGap
                    TextEdit {
                        width: parent.width
                        text: row.fact.quote
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        readOnly: true
                        selectByMouse: true
                        font: Design.callout
                        color: Design.secondary
                    }
                    Row {
                        spacing: look.senderGap
                        Text {
                            text: row.fact.sender
                            textFormat: Text.PlainText
                            font: Design.caption
                            color: Design.tertiary
                        }
                        Text {
                            text: look.dot
                            textFormat: Text.PlainText
                            font: Design.caption
                            color: Design.tertiary
                        }
                        WhenText {
                            date: row.fact.at
                            style: look.dayStyle
                        }
                    }
                }
            }
            Row {
                x: -look.actionShift
                visible: Rules.not_(row.fact.fixing)
                spacing: look.actionGap
                VornButton {
                    objectName: "remove"
                    title: row.knowledge.removeTitle
                    variant: look.quiet
                    tone: look.secondaryTone
                    onClicked: row.knowledge.remove(row.fact.id)
                }
                VornButton {
                    objectName: "correct"
                    title: row.knowledge.correctTitle
                    variant: look.quiet
                    tone: look.primaryTone
                    onClicked: row.knowledge.beginCorrect(row.fact.id)
                }
            }
            // Created when the correction begins, so its field takes the keyboard as it appears.
            Loader {
                width: parent.width
                active: row.fact.fixing
                visible: row.fact.fixing
                sourceComponent: Column {
                    width: parent.width
                    visible: row.fact.fixing
                    spacing: look.buttonsGap
                    VornTextField {
                        id: field
                        objectName: "correction"
                        width: parent.width
                        label: row.knowledge.fieldLabel
                        prompt: row.knowledge.prompt
                        text: row.fact.words
                        font: Design.body
                        fieldHeight: look.correctHeight
                        focusOnAppear: true
                        offersSubmit: true
                        offersCancel: row.fact.fixing
                        cancelConsumes: true
                        onSubmitted: row.knowledge.save(row.fact.id)
                        onCancelled: row.knowledge.cancel(row.fact.id)
                    }
                    TypedText {
                        id: typed
                        field: field
                        onTextChanged: row.knowledge.setWords(row.fact.id, typed.text)
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: look.buttonsGap
                        VornButton {
                            title: row.knowledge.cancelTitle
                            variant: look.quiet
                            tone: look.secondaryTone
                            onClicked: row.knowledge.cancel(row.fact.id)
                        }
                        VornButton {
                            objectName: "save"
                            title: row.knowledge.saveTitle
                            systemImage: look.checkmark
                            variant: look.quiet
                            tone: look.primaryTone
                            enabled: row.fact.canSave
                            onClicked: row.knowledge.save(row.fact.id)
                        }
                    }
                }
            }
        }
    }
}
