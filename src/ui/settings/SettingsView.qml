// The settings layer: the sheet, or the "About you" notes page, or one account's calendars.
import QtQuick
import Vorn.Contacts
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: view

    required property SettingsViewModel settings

    implicitWidth: look.sheetWidth
    implicitHeight: view.settings.height

    SettingsLook {
        id: look
    }

    Loader {
        objectName: "sheet"
        anchors.fill: parent
        active: view.settings.showsSheet
        sourceComponent: SettingsSheet {
            settings: view.settings
        }
    }
    Loader {
        objectName: "notesPage"
        anchors.fill: parent
        active: view.settings.showsNotes
        sourceComponent: NotesPage {
            id: notesPage
            notes: view.settings.notesPageFor(notesPage)
            onCloseRequested: view.settings.close()
        }
    }
    Loader {
        objectName: "calendarsPage"
        anchors.fill: parent
        active: view.settings.showsCalendars
        sourceComponent: CalendarsPage {
            id: calendarsPage
            page: view.settings.calendarsPageFor(calendarsPage)
            onBackRequested: view.settings.closeCalendars()
            onCloseRequested: view.settings.close()
        }
    }
}
