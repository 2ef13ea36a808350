import QtQuick
import Vorn.Home
import Vorn.History
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A chat picture at full size, as a layer over the home.
PictureViewer {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    viewer: layerView.entry.history.pictureViewer(layerView.slot, layerView.layerRow.payloadId)
}
