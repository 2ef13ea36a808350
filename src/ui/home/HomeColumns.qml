import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Bridge
import Vorn.Loops
import Vorn.Calendar
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The bare home's column block: today's calendar, the loops column and the reminders agenda;
// the side columns keep their room while the today side is hidden, so the loops stay put, and
// the calendar and the agenda fade in and out as it turns on and off.
Row {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view

    HomeLook { id: look }

    spacing: look.columnSpacing

    Item {
        id: calendarColumn
        objectName: "calendarColumn"
GuideMark.target: look.markCalendar
GuideMark.when: root.view.showsToday
GuideMark.board: root.view.guideBoard
        width: root.view.sideWidth
        height: root.view.columnHeight
        Fading {
            id: calendarFade
            objectName: "calendarFade"
            anchors.fill: parent
            shown: root.view.showsToday
            Loader {
                id: calendarSlot
                anchors.fill: parent
                active: Rules.both(calendarFade.present, root.entry.hasCalendar)
                sourceComponent: CalendarWidget {
                    model: root.entry.calendar.widget(calendarSlot)
                }
            }
        }
    }
    Item {
        id: loopsColumn
        objectName: "loopsColumn"
GuideMark.target: look.markLoops
GuideMark.when: true
GuideMark.board: root.view.guideBoard
        width: root.view.middleWidth
        height: root.view.columnHeight
        Loader {
            id: loopsSlot
            anchors.fill: parent
            active: root.entry.hasLoops
            sourceComponent: LoopsColumn {
                column: root.entry.loops.columnFor(loopsSlot)
                guideBoard: root.view.guideBoard
            }
        }
    }
    Item {
        id: remindersColumn
        objectName: "remindersColumn"
GuideMark.target: look.markReminders
GuideMark.when: root.view.showsToday
GuideMark.board: root.view.guideBoard
        width: root.view.sideWidth
        height: root.view.columnHeight
        Fading {
            id: agendaFade
            objectName: "agendaFade"
            anchors.fill: parent
            shown: root.view.showsToday
            Loader {
                id: agendaSlot
                anchors.fill: parent
                active: Rules.both(agendaFade.present, root.entry.hasReminders)
                sourceComponent: RemindersAgenda {
                    agenda: root.entry.agendaFor(agendaSlot)
                }
            }
        }
    }
}
