// The cards of a list of proposal ids, one under the other: what a conversation turn and the
// loop card's booking place.
import QtQuick
import Vorn.Proposals
// Delegates reach their view by its id, which the Qt 6.4 linter reports as unqualified.
// qmllint disable unqualified

Column {
    id: column

    required property ProposalCardList list

    spacing: column.list.proposals.metrics.spacing

    Repeater {
        model: column.list.cards
        delegate: ProposalCard {
            width: column.width
            proposals: column.list.proposals
        }
    }
}
