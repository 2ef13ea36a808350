// One proposal of the assistant: header, details, outcome line, actions row and evidence, drawn
// from one look of the card list; every press calls the view model with the proposal's id.
import QtQuick
import Vorn.Design
import Vorn.Proposals
// Delegates reach their view by its id, which the Qt 6.4 linter reports as unqualified.
// qmllint disable unqualified

Item {
    id: card

    required property ProposalsViewModel proposals
    required property string proposalId
    required property string accessibilityLabel
    required property var header
    required property var body
    required property var rows
    required property var email
    required property var placeRows
    required property var recurrence
    required property var availability
    required property var waiting
    required property var outcome
    required property var actions
    required property var evidence

    readonly property var metrics: card.proposals.metrics

    implicitWidth: column.implicitWidth + card.metrics.insetSides + card.metrics.insetSides
    implicitHeight: column.implicitHeight + card.metrics.insetEnds + card.metrics.insetEnds
    Accessible.role: Accessible.Grouping
    Accessible.name: card.accessibilityLabel

    Rectangle {
        anchors.fill: parent
        radius: card.metrics.cornerRadius
        color: Design.paneFill
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: card.metrics.insetSides
        anchors.rightMargin: card.metrics.insetSides
        anchors.topMargin: card.metrics.insetEnds
        spacing: card.metrics.spacing

        // Header.
        Column {
            width: column.width
            spacing: card.metrics.headerSpacing
            Row {
                spacing: card.metrics.statusSpacing
                Accessible.role: Accessible.Heading
                Accessible.name: card.header.label
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.header.symbol
                    size: card.metrics.statusSymbolSize
                    weight: "semibold"
                    color: card.header.colour
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.header.label
                    textFormat: Text.PlainText
                    font: Design.footnote
                    color: card.header.colour
                }
            }
            Text {
                width: parent.width
                text: card.header.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.title
                color: Design.primary
            }
            Text {
                width: parent.width
                visible: card.header.hasWhy
                text: card.header.why
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: Design.secondary
            }
        }

        // The reply body.
        DraftFrame {
            width: column.width
            visible: card.body.isReply
            label: card.body.replyLabel
            DraftText {
                width: parent.width
                text: card.body.replyText
            }
        }

        // The review body.
        Bubble {
            width: Math.min(column.width, implicitWidth)
            visible: card.body.hasRequest
            text: card.body.request
            from: "theirs"
            maxWidth: card.metrics.reviewBubbleWidth
            fontSize: card.metrics.bubbleTextSize
        }
        VoiceText {
            width: column.width
            visible: card.body.hasQuestion
            text: card.body.question
        }

        // The meeting bodies: their rows, the address field, the calendar and the closing line, in
        // one column 8 pt apart (a row left out leaves no gap).
        Column {
            objectName: "meetingBody"
            width: column.width
            visible: Rules.either(Rules.either(card.body.hasRows, card.body.isMeeting), card.email.shown)
            spacing: card.metrics.bodySpacing
            Repeater {
                model: card.rows
                delegate: ProposalRow {
                    required property var modelData
                    width: column.width
                    visible: card.body.hasRows
                    proposals: card.proposals
                    row: modelData
                }
            }
            Loader {
                width: column.width
                visible: card.email.shown
                active: card.email.shown
                sourceComponent: Component {
                    ProposalEmailBlock {
                        width: column.width
                        proposals: card.proposals
                        proposalId: card.proposalId
                        email: card.email
                    }
                }
            }
            Repeater {
                model: card.placeRows
                delegate: ProposalRow {
                    required property var modelData
                    width: column.width
                    visible: card.body.isMeeting
                    proposals: card.proposals
                    row: modelData
                }
            }
            Text {
                width: parent.width
                visible: card.body.isMeeting
                text: card.body.meetingNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: Design.tertiary
            }
        }

        Loader {
            width: column.width
            visible: card.recurrence.shown
            active: card.recurrence.shown
            sourceComponent: Component {
                ProposalRecurrence {
                    width: column.width
                    proposals: card.proposals
                    proposalId: card.proposalId
                    recurrence: card.recurrence
                }
            }
        }
        ProposalAvailability {
            width: column.width
            visible: card.availability.shown
            proposals: card.proposals
            availability: card.availability
        }
        Text {
            width: column.width
            visible: card.waiting.shown
            text: card.waiting.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.tertiary
        }

        // The outcome line.
        Row {
            width: column.width
            visible: card.outcome.shown
            spacing: card.metrics.statusSpacing
            Symbol {
                id: check
                anchors.verticalCenter: parent.verticalCenter
                visible: card.outcome.check
                name: card.outcome.checkSymbol
                size: card.metrics.statusSymbolSize
                weight: "semibold"
                color: Design.green
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Rules.pickNumber(check.visible, check.width + parent.spacing, 0)
                text: card.outcome.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Design.callout
                color: card.outcome.colour
            }
        }

        ProposalActions {
            width: column.width
            proposals: card.proposals
            proposalId: card.proposalId
            actions: card.actions
        }
        Loader {
            width: column.width
            visible: card.evidence.open
            active: card.evidence.open
            sourceComponent: Component {
                ProposalEvidence {
                    width: column.width
                    proposals: card.proposals
                    proposalId: card.proposalId
                    evidence: card.evidence
                }
            }
        }
    }
}
