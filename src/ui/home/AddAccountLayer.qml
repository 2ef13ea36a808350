import QtQuick
import Vorn.Home
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Adding an account, as a layer over the home.
AddAccountView {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    add: layerView.entry.settings.addAccountFor(layerView.slot, layerView.layerRow.addStart)
}
