// The Notifications tab: the permission banner, the two notice switches and the reminders.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: section

    required property NotificationSettingsViewModel notifications
    readonly property var texts: section.notifications.texts

    width: look.contentWidth
    spacing: look.blockSpacing
    // The banner coming and going and the switches' block filling in once the settings are read:
    // the blocks move on the snappy preset (the reduced ease-in-out under reduce motion).
    move: Transition {
        NumberAnimation {
            property: "y"
            duration: Design.motionDuration(look.snappy, section.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.snappy, section.DesignEnvironment.reduceMotion)
        }
    }

    SettingsLook {
        id: look
    }
    AppearSlot {
        id: bannerSwap
        objectName: "bannerSwap"
        width: section.width
        shown: section.notifications.showsBanner
        FormGroup {
            objectName: "banner"
            width: section.width
            SettingRow {
                width: parent.width
                title: section.texts.bannerTitle
                detail: section.texts.bannerDetail
                rowPadding: look.rowPadding
                VornButton {
                    id: bannerButton
                    title: section.texts.bannerButton
                    variant: "quiet"
                    tone: "primary"
                    onClicked: section.notifications.openSettings(bannerButton)
                }
            }
        }
    }

    Column {
        width: section.width
        spacing: look.spacing
        FormGroup {
            objectName: "notices"
            width: parent.width
            title: section.texts.noticesTitle
            SwitchRow {
                objectName: "firstSwitch"
                width: parent.width
                title: section.texts.firstTitle
                detail: section.texts.firstDetail
                isOn: section.notifications.firstOn
                isBusy: section.notifications.noticeBusy
                onActivated: section.notifications.flipFirst()
            }
            FormDivider {
                width: parent.width
            }
            SwitchRow {
                objectName: "urgentSwitch"
                width: parent.width
                enabled: section.notifications.urgentEnabled
                title: section.texts.urgentTitle
                detail: section.texts.urgentDetail
                isOn: section.notifications.urgentOn
                isBusy: section.notifications.noticeBusy
                onActivated: section.notifications.flipUrgent()
            }
        }
        FormNote {
            visible: section.notifications.hasNoticeError
            text: section.notifications.noticeError
            kind: "error"
        }
    }

    Column {
        width: section.width
        spacing: look.spacing
        FormGroup {
            objectName: "reminders"
            width: parent.width
            title: section.texts.remindersTitle
            onPane: !section.notifications.showsUnread
            Column {
                width: parent.width
                visible: section.notifications.showsReminderSettings
                SwitchRow {
                    objectName: "notifySwitch"
                    width: parent.width
                    title: section.texts.notifyTitle
                    detail: section.texts.notifyDetail
                    isOn: section.notifications.notifyOn
                    isBusy: section.notifications.notifyBusy
                    onActivated: section.notifications.flipNotify()
                }
                FormDivider {
                    width: parent.width
                }
                SettingRow {
                    objectName: "alertPicker"
                    width: parent.width
                    enabled: section.notifications.pickerEnabled
                    opacity: section.notifications.pickerOpacity
                    title: section.texts.alertTitle
                    detail: section.notifications.alertDetail
                    rowPadding: look.rowPadding
                    Accessible.name: section.texts.alertTitle
                    IconChoice {
                        id: alertChoice
                        spokenName: section.texts.alertTitle
                        options: section.notifications.alertOptions
                        selection: section.notifications.alert
                        onChose: (value) => section.notifications.chooseAlert(value)
                    }
                }
            }
            FormNote {
                visible: section.notifications.showsUnread
                text: section.texts.unread
                kind: "error"
                actionTitle: section.texts.tryAgain
                offersAction: true
                onAction: section.notifications.retryRead()
            }
            SettingRow {
                width: parent.width
                visible: section.notifications.showsChecking
                title: section.texts.notifyTitle
                isChecking: true
                rowPadding: look.rowPadding
            }
        }
        FormNote {
            visible: section.notifications.hasReminderError
            text: section.notifications.reminderError
            kind: "error"
        }
    }
}
