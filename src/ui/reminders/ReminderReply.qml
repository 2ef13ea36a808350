// The reply to the reminder's person, written in the stage's reply bubble, with the switch
// between quoting their message and a new message when the quote is from that very chat.
import QtQuick
import Vorn.Design
import Vorn.Reminders

ReplyBubble {
    id: reply

    required property ReminderCardViewModel card
    readonly property var metrics: reply.card.metrics
    readonly property var words: reply.card.words

    text: reply.card.message
    placeholder: reply.card.replyPlaceholder
    beside: [
        ReplyKindToggle {
            visible: reply.card.showsReplyToggle
            quote: reply.card.quote
            whose: reply.words.their
            onQuoteToggled: reply.card.quote = Rules.not_(reply.card.quote)
        }
    ]

    EscapeHandler {
        item: reply
        focused: true
        offered: true
        onEscaped: reply.card.showActions()
    }

    TextEdit {
        id: editor
        objectName: "replyEditor"
        anchors.fill: parent
        anchors.leftMargin: reply.metrics.replyInset
        anchors.rightMargin: reply.metrics.replyInset
        leftPadding: -reply.metrics.replyInset
        rightPadding: -reply.metrics.replyInset
        text: reply.card.message
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        font: Design.body
        color: Design.primary
        selectionColor: Design.violet
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: reply.card.replyLabel
        onTextChanged: reply.card.message = editor.text
    }
    SubmitKeys {
        item: editor
        multiline: true
        offersSubmit: true
        onSubmitted: reply.card.send()
    }
    EditorMark {
        item: editor
        active: editor.activeFocus
    }
    FocusRequest {
        item: editor
        enabled: true
    }
}
