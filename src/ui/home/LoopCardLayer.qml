import QtQuick
import Vorn.Home
import Vorn.Design
import Vorn.Items
import Vorn.Proposals
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A loop's card, as a layer over the home, with its booking cards where the home has them.
ItemCardView {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    card: layerView.entry.items.cardFor(layerView.slot, layerView.layerRow.itemId, layerView.layerRow.intent)
    guideBoard: layerView.entry.view.guideBoard
    bookingCard: Rules.pickComponent(layerView.entry.hasProposals, bookingCards, null)
    Component {
        id: bookingCards
        ProposalCards {
            list: layerView.entry.proposals.cardsFor(layerView, [layerView.card.proposalID])
        }
    }
}
