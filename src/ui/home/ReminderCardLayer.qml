import QtQuick
import Vorn.Home
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A reminder's card, as a layer over the home.
ReminderCardView {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    card: layerView.entry.reminders.cardFor(layerView.slot, layerView.layerRow.itemId, layerView.layerRow.intent)
}
