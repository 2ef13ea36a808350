import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Calendar
import Vorn.Reminders
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The columns while the conversation is open: calendar and agenda at the sides, whatever the
// today side, and the conversation on a tinted pane in the middle (`conversation` holds its view)
// with the ask bar as its composer at the bottom: the conversation's view takes the bar into its
// own composer slot; without one the bar stays at the pane's bottom. Its views are made when it is
// first `live` (open) and kept from then on: a home whose conversation was never open holds none.
Row {
    id: root

    required property HomeEntry entry
    property bool live: false
    // True from the first time `live` is: the first change of `live` (either way) sets it for good.
    property bool made: root.live
    onLiveChanged: root.made = true
    readonly property HomeViewModel view: root.entry.view
    readonly property alias conversation: pane
    // The composer's top in the columns' own coordinates: toasts stay above it.
    readonly property real composerTop: composerBar.y

    HomeLook { id: look }

    spacing: look.columnSpacing

    Item {
        width: root.view.sideWidth
        height: root.view.chatColumnHeight
        Loader {
            id: calendarSlot
            anchors.fill: parent
            active: Rules.both(root.made, root.entry.hasCalendar)
            sourceComponent: CalendarWidget {
                model: root.entry.calendar.widget(calendarSlot)
            }
        }
    }
    Item {
        id: pane
        objectName: "conversationPane"
        width: root.view.middleWidth
        height: root.view.chatColumnHeight
        Rectangle {
            anchors.fill: parent
            radius: look.paneRadius
            color: Design.paneFill
            opacity: look.paneOpacity
        }
        Loader {
            id: conversationSlot
            objectName: "conversationView"
            x: look.paneInset
            y: look.paneInset
            width: root.view.conversationWidth
            height: root.view.conversationHeight
            active: Rules.both(root.made, root.entry.hasConversation)
            // The view's file, and the conversation's types with it, load with its first opening.
            Component.onCompleted: conversationSlot.setSource(look.conversationView, { entry: root.entry, composerSlot: composerSlot })
        }
        Item {
            id: composerBar
            x: look.paneInset
            anchors.bottom: parent.bottom
            anchors.bottomMargin: look.paneInset
            width: root.view.askBarWidth
            height: composerSlot.height
            Loader {
                id: composerSlot
                objectName: "composer"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.view.askBarWidth
                active: Rules.both(root.made, root.entry.hasAsk)
                sourceComponent: AskBar {
                    bar: root.entry.ask.bar
                }
            }
        }
    }
    Item {
        width: root.view.sideWidth
        height: root.view.chatColumnHeight
        Loader {
            id: agendaSlot
            anchors.fill: parent
            active: Rules.both(root.made, root.entry.hasReminders)
            sourceComponent: RemindersAgenda {
                agenda: root.entry.fullAgendaFor(agendaSlot)
            }
        }
    }
}
