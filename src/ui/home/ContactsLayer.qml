import QtQuick
import Vorn.Home
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The people list, as a layer over the home.
ContactsView {
    id: layerView

    // Set by the layer's slot (LayerSlot) as it makes the view.
    required property HomeEntry entry
    required property Item slot
    required property var layerRow
    required property Item frame

    contacts: layerView.entry.contacts
    onCloseRequested: layerView.entry.view.closeLayer(layerView.layerRow.index)
}
