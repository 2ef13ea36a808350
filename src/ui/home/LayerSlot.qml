import QtQuick
import Vorn.Home

// The slot of one kind of layer view: while `active` it holds the view its own file (`view`,
// one of the home look's layer views) makes over `entry`, the layer's row `layerRow` and its `frame` (the area it lies in).
// The file loads when the slot is first active, so the home's start loads none of the layer
// views nor the types they use.
Loader {
    id: slot

    required property url view
    required property HomeEntry entry
    required property var layerRow
    required property Item frame

    Component.onCompleted: slot.setSource(slot.view, { entry: slot.entry, slot: slot, layerRow: slot.layerRow, frame: slot.frame })
}
