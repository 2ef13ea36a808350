// The people surface: the list of the people Vorn knows, or one person's or group's page.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: view

    required property ContactsEntry contacts
    readonly property ContactsListViewModel list: view.contacts.list
    readonly property QtObject outerPhotos: view.DesignEnvironment.photoLoader

    readonly property string pageKey: view.list.pageKey

    signal closeRequested()

    implicitWidth: view.list.width
    implicitHeight: view.list.height
    Component.onCompleted: view.list.appeared()
    Component.onDestruction: view.list.closed()
    onPageKeyChanged: fade.restart()

    Item {
        id: surface
        anchors.fill: parent
        DesignEnvironment.photoLoader: view.contacts.photoLoaderOver(view.outerPhotos)

        ListPage {
            anchors.fill: parent
            list: view.list
            visible: view.list.showsList
            onCloseRequested: view.closeRequested()
        }
        Loader {
            anchors.fill: parent
            active: view.list.showsPerson
            sourceComponent: ContactProfileView {
                contacts: view.contacts
                contactID: view.list.openedID
                onCloseRequested: view.closeRequested()
            }
        }
        Loader {
            anchors.fill: parent
            active: view.list.showsGroup
            sourceComponent: GroupProfileView {
                contacts: view.contacts
                handle: view.list.openedHandle
                onCloseRequested: view.closeRequested()
            }
        }
        Loader {
            id: notesPage
            objectName: "notesPage"
            anchors.fill: parent
            active: view.list.showsNotes
            sourceComponent: NotesPage {
                notes: view.contacts.notesPageFor(notesPage, view.list.openedID)
                onCloseRequested: view.closeRequested()
            }
        }
    }
    // Pages change with a quick fade.
    NumberAnimation {
        id: fade
        target: surface
        property: "opacity"
        from: 0
        to: 1
        duration: Design.motionDuration(view.list.pageMotion, view.DesignEnvironment.reduceMotion)
        easing: Design.motionEasing(view.list.pageMotion, view.DesignEnvironment.reduceMotion)
    }
}
