import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The row under the home's ask bar: the ask bar's accessory pane while it is in a mode or has a
// notice, else the status slot. The two trade places with the appear transition on the snappy
// preset (a plain fade under reduce motion).
Item {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view

    HomeLook { id: look }

    height: look.underBarHeight

    VornTransition {
        id: accessoryShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: root.view.bandWidth
        shown: Rules.both(root.view.accessoryShows, root.entry.hasAsk)
        kind: look.appear
        motion: look.snappy
        // Made while it shows or leaves.
        Loader {
            id: accessory
            width: root.view.bandWidth
            active: Rules.both(root.entry.hasAsk, Rules.either(accessoryShown.shown, accessoryShown.present))
            sourceComponent: AskAccessory {
                pane: root.entry.ask.bar.pane
            }
        }
    }
    VornTransition {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: root.view.bandWidth
        shown: Rules.not_(root.view.accessoryShows)
        kind: look.appear
        motion: look.snappy
        StatusSlot {
            width: root.view.bandWidth
            height: look.underBarHeight
            view: root.view
        }
    }
}
