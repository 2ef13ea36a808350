// The time options that come with a proposal, under their question.
import QtQuick
import Vorn.Design
import Vorn.Proposals
// Delegates reach their view by its id, which the Qt 6.4 linter reports as unqualified.
// qmllint disable unqualified

Column {
    id: section

    required property ProposalsViewModel proposals
    required property var availability

    spacing: section.proposals.metrics.sectionSpacing

    Text {
        width: section.width
        visible: section.availability.hasQuestion
        text: section.availability.question
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Design.secondary
    }
    Repeater {
        model: section.availability.rows
        delegate: ProposalRow {
            required property var modelData
            width: section.width
            proposals: section.proposals
            row: modelData
        }
    }
}
