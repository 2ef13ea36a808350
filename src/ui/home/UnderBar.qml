import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The row under the home's ask bar: the ask bar's accessory pane while it is in a mode or has a
// notice, else the status slot.
Item {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view

    HomeLook { id: look }

    height: look.underBarHeight

    Loader {
        id: accessory
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.view.bandWidth
        active: Rules.both(root.view.accessoryShows, root.entry.hasAsk)
        sourceComponent: AskAccessory {
            pane: root.entry.ask.bar.pane
        }
    }
    StatusSlot {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.view.bandWidth
        height: look.underBarHeight
        visible: Rules.not_(root.view.accessoryShows)
        view: root.view
    }
}
