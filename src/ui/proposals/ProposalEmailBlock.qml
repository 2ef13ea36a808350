// The guest's address for an agreed meeting: the field (every edit goes to the book as typed),
// where it is kept, and the offer to ask for it on WhatsApp.
import QtQuick
import Vorn.Design
import Vorn.Proposals

Column {
    id: block

    required property ProposalsViewModel proposals
    required property string proposalId
    required property var email

    readonly property var metrics: block.proposals.metrics

    spacing: block.metrics.emailSpacing

    VornTextField {
        width: Math.min(block.width, block.metrics.emailFieldWidth)
        label: block.email.label
        prompt: block.email.label
        text: block.email.text
        font: Design.body
        fieldHeight: block.metrics.fieldHeight
        isDisabled: block.email.fieldDisabled
        onEdited: text => block.proposals.setGuestEmail(block.proposalId, text)
    }
    Row {
        width: block.width
        spacing: block.metrics.emailRowSpacing
        Text {
            id: sentence
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - Rules.pickNumber(ask.visible, ask.width + parent.spacing, 0))
            text: block.email.sentence
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.caption
            color: Design.tertiary
        }
        VornButton {
            id: ask
            anchors.verticalCenter: parent.verticalCenter
            visible: block.email.offersAsk
            enabled: Rules.not_(block.email.askDisabled)
            title: block.email.askTitle
            variant: "quiet"
            tone: "secondary"
            onClicked: block.proposals.requestEmail(block.proposalId)
        }
    }
}
