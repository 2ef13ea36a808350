// The settings layer: the sheet, or the "About you" notes page, or one account's calendars, each
// coming and going with a fade on the quick preset.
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

    SettingsFade {
        objectName: "sheet"
        anchors.fill: parent
        shown: view.settings.showsSheet
        sourceComponent: SettingsSheet {
            height: view.height
            settings: view.settings
        }
    }
    SettingsFade {
        objectName: "notesPage"
        anchors.fill: parent
        shown: view.settings.showsNotes
        sourceComponent: NotesPage {
            id: notesPage
            height: view.height
            notes: view.settings.notesPageFor(notesPage)
            onCloseRequested: view.settings.close()
        }
    }
    SettingsFade {
        objectName: "calendarsPage"
        anchors.fill: parent
        shown: view.settings.showsCalendars
        sourceComponent: CalendarsPage {
            id: calendarsPage
            height: view.height
            page: view.settings.calendarsPageFor(calendarsPage)
            onBackRequested: view.settings.closeCalendars()
            onCloseRequested: view.settings.close()
        }
    }
}
