import QtQuick
import Vorn.Home
import Vorn.Calendar
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A meeting's card, as a layer over the home.
MeetingCardView {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    card: layerView.entry.meetings.cardFor(layerView.slot, layerView.layerRow.payloadId)
}
