// The full page of one scope's notes: the header with the count, the suggestions card with
// "Keep all", the note field with every saved note, and the error of the last change.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: page

    required property NotesViewModel notes

    signal closeRequested()

    backTitle: page.notes.backTitle
    offersBack: true
    offersClose: true
    scrolls: true
    onBack: page.notes.back()
    onClose: page.closeRequested()
    Component.onCompleted: page.notes.appeared()
    onNotesChanged: page.notes.appeared()
    Component.onDestruction: page.notes.disappeared()

    NotesLook {
        id: look
    }
    EscapeHandler {
        item: page
        focused: true
        offered: true
        consumes: true
        onEscaped: page.notes.back()
    }

    // The title and the count stay in the sheet's header; the content scrolls under it, 8 pt
    // below its top.
    header: Row {
        objectName: "notesHeader"
        spacing: look.headerGap
        Text {
            id: titleText
            objectName: "title"
            text: page.notes.title
            textFormat: Text.PlainText
            font: Design.title
            color: Design.primary
            Accessible.role: Accessible.Heading
            Accessible.name: page.notes.title
        }
        Count {
            anchors.baseline: titleText.baseline
            value: page.notes.savedCount
            noun: page.notes.countNoun
            font: Design.callout
        }
    }

    Column {
        id: stack
        objectName: "notesContent"
        width: parent.width
        topPadding: look.contentTop
        spacing: look.contentSpacing
        // Blocks that come, move or go after a load, add, keep or remove slide with the gentle
        // spring (the reduced preset under reduce motion).
        move: Transition {
            NumberAnimation {
                property: "y"
                duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
            }
        }

        VornTransition {
            width: stack.width
            shown: page.notes.showsCard
            kind: look.leave
            motion: look.gentle
            column: true
            Rectangle {
                objectName: "suggestionsCard"
                width: stack.width
                height: card.implicitHeight
                radius: look.cardRadius
                color: look.cardFill
                Column {
                    id: card
                    x: look.cardPadH
                    width: parent.width - look.cardInsetsH
                    topPadding: look.cardPadV
                    bottomPadding: look.cardPadV
                    // As the saved rows: a suggestion that arrives fades in and grows, and the
                    // rows slide, on the gentle spring.
                    move: Transition {
                        NumberAnimation {
                            property: "y"
                            duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                            easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
                        }
                    }
                    add: Transition {
                        NumberAnimation {
                            property: "opacity"
                            from: 0
                            to: 1
                            duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                            easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
                        }
                        NumberAnimation {
                            property: "scale"
                            from: arrival.insertScale
                            to: 1
                            duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                            easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
                        }
                    }
                    Item {
                        width: parent.width
                        height: Math.max(noticedRow.implicitHeight, keepAll.implicitHeight) + look.cardLineSpace
                        Row {
                            id: noticedRow
                            spacing: look.chipGap
                            VornMark {
                                anchors.verticalCenter: parent.verticalCenter
                                size: look.cardMark
                                mood: look.idle
                                Accessible.ignored: true
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: page.notes.noticed
                                textFormat: Text.PlainText
                                font.family: Design.callout.family
                                font.pixelSize: Design.callout.pixelSize
                                font.weight: Font.Medium
                                color: Design.violetInk
                                Accessible.role: Accessible.Heading
                                Accessible.name: page.notes.noticed
                            }
                        }
                        VornButton {
                            id: keepAll
                            objectName: "keepAll"
                            anchors.right: parent.right
                            anchors.rightMargin: -look.keepAllInset
                            anchors.verticalCenter: noticedRow.verticalCenter
                            title: page.notes.keepAllTitle
                            variant: look.quiet
                            tone: look.primaryTone
                            enabled: Rules.not_(page.notes.isSaving)
                            onClicked: page.notes.keepAll()
                        }
                    }
                    Repeater {
                        model: page.notes.suggestionModel
                        delegate: NoteRow {
                            id: suggestion
                            required property var modelData
                            required property int index
                            width: card.width
                            enabled: Rules.not_(suggestion.modelData.leaving)
                            RowLeave {
                                item: suggestion
                                leaving: suggestion.modelData.leaving
                                kind: look.leave
                                motion: look.gentle
                                onGone: page.notes.rowLeft(suggestion.modelData.id, true)
                            }
                            text: modelData.text
                            suggested: true
                            spoken: modelData.spoken
                            removeName: modelData.removeName
                            keepTitle: page.notes.keepItTitle
                            actions: modelData.actions
                            onKeepRequested: page.notes.keep(modelData.id)
                            onRemoveRequested: page.notes.remove(modelData.id)
                            onActed: page.notes.act(modelData.id, index, true)
                        }
                    }
                }
            }

        }

        FormGroup {
            width: stack.width
            Column {
                width: parent.width
                topPadding: look.pageFieldSpace
                bottomPadding: look.pageFieldSpace
                NoteField {
                    id: field
                    width: parent.width
                    placeholder: page.notes.placeholder
                    text: page.notes.draft
                    isSaving: page.notes.isSaving
                    hasWords: page.notes.hasWords
                    addTitle: page.notes.addTitle
                    onEdited: page.notes.draft = field.input.text
                    onAdded: page.notes.add()
                }
            }
            Column {
                width: parent.width
                // Rows come in with the leave transition's fade and growth, and slide on the
                // gentle spring when the list changes. The rows are keyed by the note, so a
                // change makes or drops only the rows of the notes that came or went.
                move: Transition {
                    NumberAnimation {
                        property: "y"
                        duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
                    }
                }
                add: Transition {
                    NumberAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
                    }
                    NumberAnimation {
                        property: "scale"
                        from: arrival.insertScale
                        to: 1
                        duration: Design.motionDuration(look.gentle, page.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.gentle, page.DesignEnvironment.reduceMotion)
                    }
                }
                TransitionLook {
                    id: arrival
                    item: page
                    kind: look.leave
                    shown: true
                }
                Repeater {
                    model: page.notes.rowModel
                    delegate: Column {
                        id: saved
                        required property var modelData
                        required property int index
                        width: parent.width
                        enabled: Rules.not_(saved.modelData.leaving)
                        // Gone from the list: it fades and shrinks where it stood, then the rows
                        // below close up.
                        RowLeave {
                            item: saved
                            leaving: saved.modelData.leaving
                            kind: look.leave
                            motion: look.gentle
                            onGone: page.notes.rowLeft(saved.modelData.id, false)
                        }
                        FormDivider {
                            width: parent.width
                        }
                        NoteRow {
                            width: parent.width
                            text: saved.modelData.text
                            spoken: saved.modelData.spoken
                            removeName: saved.modelData.removeName
                            actions: saved.modelData.actions
                            onRemoveRequested: page.notes.remove(saved.modelData.id)
                            onActed: page.notes.act(saved.modelData.id, saved.index, false)
                        }
                    }
                }
            }
        }

        FormNote {
            objectName: "pageError"
            width: stack.width
            maxWidth: stack.width
            visible: page.notes.hasError
            kind: look.errorKind
            text: page.notes.error
        }
    }
}
