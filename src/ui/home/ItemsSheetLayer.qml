import QtQuick
import Vorn.Home
import Vorn.Items
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A list sheet of loops, as a layer over the home.
ItemsListSheet {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    sheet: layerView.entry.items.listSheetFor(layerView.slot, layerView.layerRow.list)
    maxHeight: Math.min(layerView.layerRow.viewMaxHeight, layerView.frame.height)
}
