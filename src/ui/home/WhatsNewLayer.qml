import QtQuick
import Vorn.Home
import Vorn.WhatsNew
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// What is new in this version, as a layer over the home.
WhatsNewDialog {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    dialog: layerView.entry.whatsNew.dialogFor(layerView.slot)
}
