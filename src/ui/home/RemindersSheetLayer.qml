import QtQuick
import Vorn.Home
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The reminders list sheet, as a layer over the home.
RemindersListSheet {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    sheet: layerView.entry.remindersSheetFor(layerView.slot)
    onClose: layerView.entry.view.closeLayer(layerView.layerRow.index)
}
