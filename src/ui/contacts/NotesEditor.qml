// The notes of one scope inline: the load note, the suggestions line (summary form), the chips
// like words, the note field and the save error. Everything comes from the view model.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: editor

    required property NotesViewModel notes

    Component.onCompleted: editor.notes.appeared()
    // Another person on the same page: a new view model, loaded as on appearing.
    onNotesChanged: editor.notes.appeared()
    Component.onDestruction: editor.notes.disappeared()

    NotesLook {
        id: look
    }

    Column {
        width: editor.width
        visible: editor.notes.showsLoadNote
        topPadding: look.loadSpace
        bottomPadding: look.loadSpace
        FormNote {
            objectName: "loadNote"
            width: parent.width
            maxWidth: parent.width
            kind: look.errorKind
            text: editor.notes.loadNote
            actionTitle: editor.notes.tryAgainTitle
            offersAction: true
            onAction: editor.notes.tryAgain()
        }
    }
    Column {
        visible: editor.notes.showsSuggestionsLine
        topPadding: look.blockSpace
        SuggestionsLine {
            objectName: "suggestionsLine"
            noticed: editor.notes.noticed
            reviewTitle: editor.notes.reviewTitle
            onActivated: editor.notes.showAll()
        }
    }
    Column {
        width: editor.width
        visible: editor.notes.showsChips
        topPadding: look.blockSpace
        spacing: look.blockSpace
        NoteFlow {
            id: flow
            objectName: "chips"
            width: parent.width
            height: flow.implicitHeight
            spacing: look.flowSpacing
            lineSpacing: look.flowSpacing
            Repeater {
                model: editor.notes.chipModel
                delegate: NoteChip {
                    required property var modelData
                    required property int index
                    noteId: modelData.id
                    text: modelData.text
                    suggested: modelData.suggested
                    spoken: modelData.spoken
                    removeName: modelData.removeName
                    tip: modelData.tip
                    actions: modelData.actions
                    leaving: modelData.leaving
                    enabled: Rules.not_(Rules.either(modelData.leaving, Rules.both(modelData.suggested, editor.notes.isSaving)))
                    onGone: editor.notes.left(modelData.id)
                    onKeepRequested: editor.notes.keep(modelData.id)
                    onRemoveRequested: editor.notes.remove(modelData.id)
                    onActed: editor.notes.act(modelData.id, index, modelData.suggested)
                }
            }
            AllNotesChip {
                objectName: "allChip"
                visible: editor.notes.showsAllChip
                title: editor.notes.allTitle
                spoken: editor.notes.allSpoken
                onActivated: editor.notes.showAll()
            }
        }
        FormDivider {
            width: parent.width
        }
    }
    Column {
        width: editor.width
        topPadding: look.fieldSpace
        bottomPadding: look.fieldSpace
        NoteField {
            id: field
            width: parent.width
            placeholder: editor.notes.placeholder
            text: editor.notes.draft
            isSaving: editor.notes.isSaving
            hasWords: editor.notes.hasWords
            addTitle: editor.notes.addTitle
            onEdited: editor.notes.draft = field.input.text
            onAdded: editor.notes.add()
        }
    }
    Column {
        width: editor.width
        visible: editor.notes.hasError
        bottomPadding: look.errorSpace
        FormNote {
            objectName: "saveError"
            width: parent.width
            maxWidth: parent.width
            kind: look.errorKind
            text: editor.notes.error
        }
    }
}
