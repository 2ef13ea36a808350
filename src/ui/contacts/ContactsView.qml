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

    readonly property int pageDuration: Design.motionDuration(view.list.pageMotion, view.DesignEnvironment.reduceMotion)
    readonly property var pageEasing: Design.motionEasing(view.list.pageMotion, view.DesignEnvironment.reduceMotion)

    signal closeRequested()

    implicitWidth: view.list.width
    implicitHeight: view.list.height
    Component.onCompleted: view.list.appeared()
    Component.onDestruction: view.list.closed()

    // Every page enters and leaves with a fade on the quick preset: a page going stays drawn until
    // it has faded out, over the page coming in, and meanwhile is inert and not shown (it takes no
    // Tab, press or key and is hidden from the accessibility tree), drawn as it was.
    Item {
        id: surface
        anchors.fill: parent
        DesignEnvironment.photoLoader: view.contacts.photoLoaderOver(view.outerPhotos)

        Item {
            id: listHolder
            objectName: "listPage"
            anchors.fill: parent
            DesignEnvironment.shown: view.list.showsList
            enabled: view.list.showsList
            DesignEnvironment.backdrop: Rules.not_(view.list.showsList)
            opacity: Rules.pickNumber(view.list.showsList, 1, 0)
            visible: Rules.showing(listHolder.opacity)
            Behavior on opacity { enabled: Rules.not_(view.list.closing); NumberAnimation { duration: view.pageDuration; easing: view.pageEasing } }
            ListPage {
                anchors.fill: parent
                list: view.list
                onCloseRequested: view.closeRequested()
            }
        }
        FadeHold {
            id: personPageHold
            shown: view.list.showsPerson
            fading: Rules.showing(personPage.opacity)
        }
        Loader {
            id: personPage
            objectName: "personPage"
            anchors.fill: parent
            DesignEnvironment.shown: view.list.showsPerson
            enabled: view.list.showsPerson
            DesignEnvironment.backdrop: Rules.not_(view.list.showsPerson)
            opacity: Rules.pickNumber(view.list.showsPerson, 1, 0)
            active: personPageHold.present
            Behavior on opacity { enabled: Rules.not_(view.list.closing); NumberAnimation { duration: view.pageDuration; easing: view.pageEasing } }
            sourceComponent: ContactProfileView {
                contacts: view.contacts
                contactID: view.list.openedID
                onCloseRequested: view.closeRequested()
            }
        }
        FadeHold {
            id: groupPageHold
            shown: view.list.showsGroup
            fading: Rules.showing(groupPage.opacity)
        }
        Loader {
            id: groupPage
            objectName: "groupPage"
            anchors.fill: parent
            DesignEnvironment.shown: view.list.showsGroup
            enabled: view.list.showsGroup
            DesignEnvironment.backdrop: Rules.not_(view.list.showsGroup)
            opacity: Rules.pickNumber(view.list.showsGroup, 1, 0)
            active: groupPageHold.present
            Behavior on opacity { enabled: Rules.not_(view.list.closing); NumberAnimation { duration: view.pageDuration; easing: view.pageEasing } }
            sourceComponent: GroupProfileView {
                contacts: view.contacts
                handle: view.list.openedHandle
                onCloseRequested: view.closeRequested()
            }
        }
        FadeHold {
            id: notesPageHold
            shown: view.list.showsNotes
            fading: Rules.showing(notesPage.opacity)
        }
        Loader {
            id: notesPage
            objectName: "notesPage"
            anchors.fill: parent
            DesignEnvironment.shown: view.list.showsNotes
            enabled: view.list.showsNotes
            DesignEnvironment.backdrop: Rules.not_(view.list.showsNotes)
            opacity: Rules.pickNumber(view.list.showsNotes, 1, 0)
            active: notesPageHold.present
            Behavior on opacity { enabled: Rules.not_(view.list.closing); NumberAnimation { duration: view.pageDuration; easing: view.pageEasing } }
            sourceComponent: NotesPage {
                notes: view.contacts.notesPageFor(notesPage, view.list.openedID)
                onCloseRequested: view.closeRequested()
            }
        }
    }
}
