// The reply to the reminder's person, written in the stage's reply bubble, with the switch
// between quoting their message and a new message when the quote is from that very chat.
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

    VornTextField {
        objectName: "replyEditor"
        anchors.fill: parent
        anchors.leftMargin: reply.metrics.replyInset
        anchors.rightMargin: reply.metrics.replyInset
        multiline: true
        label: reply.card.replyLabel
        text: reply.card.message
        focusOnAppear: true
        offersSubmit: true
        onEdited: (typed) => reply.card.message = typed
        onSubmitted: reply.card.send()
    }
}
