// One person's page: hero, priority, e-mail review, details with the "Called" row, the places of
// the notes and of what Vorn knows, and the stop-reading band.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: page

    required property ContactsEntry contacts
    required property string contactID
    readonly property ContactProfileViewModel person: page.contacts.personFor(page, page.contactID)

    signal closeRequested()

    visible: page.person.exists
    accessibilityName: page.person.fullName
    backTitle: page.person.backTitle
    offersBack: true
    offersClose: true
    scrolls: true
    onBack: page.person.goBack()
    onClose: page.closeRequested()

    ProfileLook {
        id: look
    }
    EscapeHandler {
        item: page
        focused: true
        offered: true
        consumes: true
        onEscaped: page.person.escape()
    }

    Column {
        id: stack
        width: parent.width
        spacing: page.person.spacing
        // Blocks that come or go with the priority or the reading enter and leave with the appear
        // transition (a plain fade under reduce motion); the blocks under them move with the
        // snappy spring.
        move: Transition {
            NumberAnimation {
                property: "y"
                duration: Design.motionDuration(page.person.blockMotion, page.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing(page.person.blockMotion, page.DesignEnvironment.reduceMotion)
            }
        }

        ProfileHero {
            width: stack.width
            name: page.person.fullName
            photo: page.person.photo
            stopsReading: page.person.stopsReading
            subtitle: page.person.subtitle
            hasVoice: page.person.hasVoice
            voice: page.person.voice
        }

        VornTransition {
            objectName: "priorityBlock"
            width: stack.width
            column: true
            shown: page.person.showsPriority
            kind: look.appear
            motion: page.person.blockMotion
            PriorityPicker {
                id: picker
                width: stack.width
                priority: page.person.priority
                name: page.person.name
                busy: page.person.busy
                onChangeRequested: page.person.choosePriority(picker.requestedPriority)
            }
        }

        VornTransition {
            objectName: "reviewBlock"
            width: stack.width
            column: true
            shown: page.person.showsReview
            kind: look.appear
            motion: page.person.blockMotion
            FormGroup {
                id: review
                width: stack.width
                title: page.person.reviewTitle
                Column {
                    width: parent.width
                    spacing: look.blockSpacing
                    topPadding: look.blockPadding
                    bottomPadding: look.blockPadding
                    Text {
                        width: parent.width
                        text: page.person.reviewExplanation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Design.callout
                        color: Design.secondary
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: look.buttonGap
                        enabled: !page.person.busy
                        VornButton {
                            title: page.person.reviewNotTheirsTitle
                            variant: look.quiet
                            tone: look.secondaryTone
                            onClicked: page.person.review(false)
                        }
                        VornButton {
                            title: page.person.reviewUseTitle
                            variant: look.quiet
                            tone: look.primaryTone
                            onClicked: page.person.review(true)
                        }
                    }
                }
            }
        }

        VornTransition {
            objectName: "detailsBlock"
            width: stack.width
            column: true
            shown: page.person.showsMiddle
            kind: look.appear
            motion: page.person.blockMotion
            FormGroup {
                id: details
                width: stack.width

                DetailRow {
                    id: nameRow
                    width: parent.width
                    label: page.person.nameLabel
                    value: page.person.nameValue
                    editing: page.person.editingName
                    showsAdd: false
                    draft: page.person.nameDraft
                    fieldLabel: page.person.nameFieldLabel
                    prompt: page.person.nameFieldLabel
                    editTitle: page.person.editTitle
                    editLabel: page.person.editNameLabel
                    saveTitle: page.person.saveTitle
                    canSave: page.person.canSaveName
                    onEditRequested: page.person.editName()
                    onDraftEdited: page.person.setNameDraft(nameRow.typedText)
                    onSaveRequested: page.person.save()
                    onCancelRequested: page.person.cancelEdit()
                }
                FormDivider {
                    width: parent.width
                }
                DetailRow {
                    id: emailRow
                    width: parent.width
                    label: page.person.emailLabel
                    value: page.person.emailValue
                    editing: page.person.editingEmail
                    showsAdd: page.person.showsAddEmail
                    addTitle: page.person.addEmailTitle
                    draft: page.person.emailDraft
                    fieldLabel: page.person.emailFieldLabel
                    prompt: page.person.emailPrompt
                    editTitle: page.person.editTitle
                    editLabel: page.person.editEmailLabel
                    saveTitle: page.person.saveTitle
                    canSave: true
                    onEditRequested: page.person.editEmail()
                    onDraftEdited: page.person.setEmailDraft(emailRow.typedText)
                    onSaveRequested: page.person.save()
                    onCancelRequested: page.person.cancelEdit()
                }
                Column {
                    width: parent.width
                    visible: page.person.editingEmail
                    bottomPadding: look.hintSpace
                    FormNote {
                        width: parent.width
                        maxWidth: parent.width
                        kind: look.hintKind
                        text: page.person.emailHint
                    }
                }
                FormDivider {
                    width: parent.width
                    visible: page.person.showsCalled
                }
                Row {
                    id: called
                    width: parent.width
                    height: look.rowHeight
                    visible: page.person.showsCalled
                    spacing: look.rowSpacing
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: look.labelWidth
                        text: page.person.calledLabel
                        textFormat: Text.PlainText
                        font: Design.callout
                        color: Design.tertiary
                    }
                    Repeater {
                        model: page.person.relations
                        delegate: Row {
                            id: chip
                            required property string modelData
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: look.chipGap
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData
                                textFormat: Text.PlainText
                                font: Design.body
                                color: Design.primary
                            }
                            VornPressable {
                                objectName: "forgetName"
                                width: look.chipButton
                                height: look.chipButton
                                text: page.person.dontCallLabel(chip.modelData)
                                onClicked: page.person.forget(chip.modelData)
                                Symbol {
                                    anchors.centerIn: parent
                                    name: look.chipSymbolName
                                    size: look.chipSymbol
                                    weight: look.chipWeight
                                    color: Design.tertiary
                                }
                            }
                        }
                    }
                }
            }
        }

        VornTransition {
            objectName: "notesBlock"
            width: stack.width
            column: true
            shown: page.person.showsNotes
            kind: look.appear
            motion: page.person.blockMotion
            FormGroup {
                id: notesGroup
                objectName: "notesGroup"
                width: stack.width
                title: page.person.notesTitle
                Loader {
                    width: parent.width
                    active: page.person.showsNotes
                    sourceComponent: NotesEditor {
                        notes: page.contacts.notesEditorFor(page, page.person.handle)
                    }
                }
            }
        }

        FadeHold {
            id: knowledgeHold
            shown: page.person.showsKnowledge
            fading: knowledgeBlock.present
        }
        VornTransition {
            id: knowledgeBlock
            objectName: "knowledgeBlock"
            width: stack.width
            column: true
            shown: page.person.showsKnowledge
            kind: look.appear
            motion: page.person.blockMotion
            Loader {
                id: knowledgeSection
                objectName: "knowledgeSection"
                width: stack.width
                active: knowledgeHold.present
                sourceComponent: PersonKnowledgeSection {
                    knowledge: page.contacts.knowledgeFor(page, page.person.handle, page.person.name)
                }
            }
        }

        Column {
            width: stack.width
            visible: page.person.showsBand
            spacing: look.blockSpacing
            topPadding: look.blockPadding

            BandSwitch {
                width: parent.width
                title: page.person.bandTitle
                detail: page.person.bandDetail
                isOn: page.person.stopsReading
                meaning: look.stopMeaning
                glyph: look.eyeGlyph
                isLeaning: page.person.asking
                isPreparing: false
                isBusy: page.person.busy
                onActivated: page.person.toggleAsking()
            }
            VornTransition {
                width: stack.width
                shown: page.person.asking
                kind: look.appear
                column: true
                InlineConfirm {
                    width: stack.width
                    message: page.person.confirmMessage
                    confirmTitle: page.person.confirmTitle
                    workingTitle: page.person.workingTitle
                    meaning: page.person.confirmMeaning
                    isWorking: page.person.busy
                    onCancelled: page.person.cancelAsking()
                    onConfirmed: page.person.confirm()
                }
            }
        }
    }
}
