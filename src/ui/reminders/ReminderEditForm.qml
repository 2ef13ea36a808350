// The edit form: what the reminder says (not for a check reminder) and when it fires, the
// refusal of the last save, and Cancel and Save.
import QtQuick
import Vorn.Design
import Vorn.Reminders

Column {
    id: form

    required property ReminderCardViewModel card
    readonly property var metrics: form.card.metrics
    readonly property var words: form.card.words

    spacing: form.metrics.formSpacing

    VornTextField {
        objectName: "what"
        width: form.width
        visible: form.card.showsWhat
        label: form.words.what
        prompt: form.words.what
        text: form.card.editTitle
        fieldHeight: form.metrics.fieldHeight
        minHeight: form.metrics.fieldMinHeight
        focusOnAppear: form.card.showsWhat
        offersSubmit: true
        offersCancel: true
        onEdited: (typed) => form.card.editTitle = typed
        onSubmitted: form.card.save()
        onCancelled: form.card.showActions()
    }
    VornTextField {
        objectName: "when"
        width: form.width
        label: form.words.when
        prompt: form.words.whenPrompt
        systemImage: form.metrics.clockSymbol
        text: form.card.editWords
        reading: form.card.editReading
        fieldHeight: form.metrics.fieldHeight
        minHeight: form.metrics.fieldMinHeight
        focusOnAppear: form.card.focusesWhen
        offersSubmit: true
        offersCancel: true
        onEdited: (typed) => form.card.editWords = typed
        onSubmitted: form.card.save()
        onCancelled: form.card.showActions()
    }
    RefusalLine {
        width: form.width
        visible: form.card.hasRefusal
        text: form.card.refusal
    }
    Item {
        width: form.width
        height: buttons.implicitHeight
        Row {
            id: buttons
            anchors.right: parent.right
            spacing: form.metrics.rowSpacing
            VornButton {
                title: form.words.cancel
                variant: form.metrics.quiet
                tone: form.metrics.secondary
                onClicked: form.card.showActions()
            }
            VornButton {
                objectName: "save"
                title: form.words.save
                systemImage: form.metrics.saveSymbol
                variant: form.metrics.quiet
                tone: form.metrics.primary
                enabled: form.card.canSave
                onClicked: form.card.save()
            }
        }
    }
}
