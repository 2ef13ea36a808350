import QtQuick
import Vorn.Home
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Settings, opened at a section, as a layer over the home.
SettingsView {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    settings: layerView.entry.settings.settingsFor(layerView.slot, layerView.layerRow.section)
}
