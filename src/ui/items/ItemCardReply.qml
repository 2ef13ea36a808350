// The card's reply area in the message stage: the message on its way, else the reply being
// written with the assistant's draft mark and the reply-or-new switch beside it.
import QtQuick
import Vorn.Design
import Vorn.Items
// The Qt 6.4 linter knows neither the pointer handlers' cursor nor ids reached from a component.
// qmllint disable type unqualified

Item {
    id: reply

    required property ItemCardViewModel card
    readonly property var metrics: reply.card.metrics
    readonly property var words: reply.card.words

    implicitHeight: Rules.pickNumber(reply.card.showsSentBubble, sent.implicitHeight, bubble.implicitHeight)

    SentBubble {
        id: sent
        width: reply.width
        visible: reply.card.showsSentBubble
        text: reply.card.sentText
        sent: reply.card.sentMarked
    }

    ReplyBubble {
        id: bubble
        objectName: "replyBubble"
        width: reply.width
        visible: reply.card.showsEditor
        text: reply.card.text
        placeholder: reply.card.replyPlaceholder
        beside: [
            VornPressable {
                id: useDraft
                objectName: "useVornsDraft"
                width: reply.metrics.markFrame
                height: reply.metrics.markFrame
                visible: reply.card.showsUseVornsDraft
                text: reply.words.useVornsDraft
                ringRadius: reply.metrics.markFrame
                onClicked: reply.card.useVornsDraft()
                VornMark {
                    anchors.centerIn: parent
                    size: reply.metrics.markSize
                    mood: reply.metrics.idle
                }
                TooltipTip {
                    item: useDraft
                    text: reply.words.useVornsDraft
                    hovering: useDraft.hovering
                }
            },
            ReplyKindToggle {
                visible: reply.card.showsReplyToggle
                quote: reply.card.quote
                whose: reply.card.whose
                onQuoteToggled: reply.card.quote = Rules.not_(reply.card.quote)
            }
        ]

        TextEdit {
            id: editor
            objectName: "replyEditor"
            anchors.fill: parent
            anchors.leftMargin: reply.metrics.replyInset
            anchors.rightMargin: reply.metrics.replyInset
            leftPadding: -reply.metrics.replyInset
            rightPadding: -reply.metrics.replyInset
            text: reply.card.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Design.body
            color: Design.primary
            selectionColor: Design.violet
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: reply.card.replyLabel
            onTextChanged: reply.card.text = editor.text
            onActiveFocusChanged: reply.card.editorFocused(editor.activeFocus)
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
            enabled: reply.card.draftFocused
        }
    }
}
