// The settings sheet: the title bar, the three section tabs and the chosen section.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: sheet

    required property SettingsViewModel settings

    accessibilityName: sheet.settings.title
    scrolls: true
    Component.onCompleted: sheet.settings.sheetAppeared()
    Component.onDestruction: sheet.settings.sheetDisappeared()

    SettingsLook {
        id: look
    }

    header: Component {
        Column {
            spacing: look.headerSpacing
            Item {
                width: parent.width
                height: look.closeDiameter
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: look.spacing
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: sheet.settings.titleSymbol
                        size: look.titleSymbolSize
                        color: Design.secondary
                        Accessible.ignored: true
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: sheet.settings.title
                        textFormat: Text.PlainText
                        font: Design.title
                        color: Design.primary
                        Accessible.role: Accessible.Heading
                        Accessible.name: sheet.settings.title
                    }
                }
                VornButton {
                    id: closeButton
                    objectName: "close"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    title: sheet.settings.closeTitle
                    systemImage: "xmark"
                    variant: "icon"
                    diameter: look.closeDiameter
                    onClicked: sheet.settings.close()
                }
                // The sheet's first stop takes the keyboard as the sheet opens.
                FocusRequest {
                    item: closeButton
                    enabled: true
                }
            }
            SegmentedTabs {
                id: tabs
                objectName: "tabs"
                width: parent.width
                options: sheet.settings.tabs
                selection: sheet.settings.tab
                spokenName: sheet.settings.tabsName
                onPicked: sheet.settings.setTab(tabs.pickedValue)
            }
        }
    }

    Item {
        width: parent.width
        height: look.contentTop
    }
    // The chosen tab's section, cross-faded with the one before on the quick preset; only the
    // shown one takes room.
    Item {
        id: sections
        width: parent.width
        height: general.implicitHeight + notifications.implicitHeight + connections.implicitHeight

        SettingsFade {
            id: general
            objectName: "general"
            width: parent.width
            shown: sheet.settings.showsGeneral
            sourceComponent: GeneralSettings {
                id: generalPage
                general: sheet.settings.generalFor(generalPage)
                notesEditor: sheet.settings.notesEditorFor(generalPage)
                tidied: sheet.settings.tidiedLineFor(generalPage)
                room: sheet.viewportHeight - look.scrollPadding - look.contentTop
            }
        }
        SettingsFade {
            id: notifications
            objectName: "notifications"
            width: parent.width
            shown: sheet.settings.showsNotifications
            sourceComponent: NotificationSettings {
                id: notificationsPage
                notifications: sheet.settings.notificationsFor(notificationsPage)
            }
        }
        SettingsFade {
            id: connections
            objectName: "connections"
            width: parent.width
            shown: sheet.settings.showsConnections
            sourceComponent: ConnectionsSettings {
                id: connectionsPage
                connections: sheet.settings.connectionsFor(connectionsPage)
            }
        }
    }
}
