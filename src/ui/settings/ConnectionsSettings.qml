// The Connections tab: the problem banner, the WhatsApp numbers and the Google accounts.
import QtQuick
import Vorn.Design
import Vorn.Linking
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: section

    required property ConnectionsSettingsViewModel connections
    readonly property var texts: section.connections.texts

    width: look.contentWidth
    spacing: look.blockSpacing
    // Questions opening and closing, numbers and accounts coming and going: the blocks
    // below move on the snappy preset (the reduced ease-in-out under reduce motion).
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
        shown: section.connections.showsBanner
        FormGroup {
            objectName: "banner"
            width: section.width
            SettingRow {
                width: parent.width
                mark: "zuduvi"
                markMood: "concerned"
                title: section.connections.bannerTitle
                detail: section.connections.bannerDetail
                rowPadding: look.rowPadding
                VornButton {
                    title: section.texts.restart
                    variant: "quiet"
                    tone: "primary"
                    onClicked: section.connections.restartService()
                }
            }
        }
    }

    FormGroup {
        objectName: "whatsapp"
        width: section.width
        title: section.texts.whatsAppTitle
        Column {
            width: parent.width
            // Questions opening and closing, numbers and accounts coming and going: the blocks
            // below move on the snappy preset (the reduced ease-in-out under reduce motion).
            move: Transition {
                NumberAnimation {
                    property: "y"
                    duration: Design.motionDuration(look.snappy, section.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(look.snappy, section.DesignEnvironment.reduceMotion)
                }
            }
            Repeater {
                model: section.connections.numberRows
                Column {
                    id: entry
                    required property var modelData
                    width: parent.width
                    FormDivider {
                        width: parent.width
                        visible: entry.modelData.divider
                    }
                    SettingRow {
                        objectName: "number"
                        width: parent.width
                        mark: "face"
                        markName: entry.modelData.face
                        markPhoto: entry.modelData.photo
                        title: entry.modelData.title
                        detail: entry.modelData.detail
                        isChecking: entry.modelData.isChecking
                        rowPadding: look.rowPadding
                        Row {
                            spacing: look.tinySpacing
                            VornButton {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: entry.modelData.showsFix
                                enabled: entry.modelData.fixEnabled
                                title: entry.modelData.fixTitle
                                variant: "quiet"
                                tone: "primary"
                                onClicked: section.connections.numberFix(entry.modelData.id)
                            }
                            MoreMenu {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: entry.modelData.showsMore
                                items: entry.modelData.more
                                tooltip: section.texts.more
                                accessibilityLabel: entry.modelData.moreLabel
                                onChosen: (id) => section.connections.numberMenu(entry.modelData.id, id)
                            }
                        }
                    }
                    // The code view is built while drawn, so it fades out as it was.
                    AppearSlot {
                        id: codeSwap
                        width: parent.width
                        below: look.stripGap
                        shown: entry.modelData.showsCode
                        Loader {
                            objectName: "relinkArea"
                            width: entry.width
                            active: Rules.either(entry.modelData.showsCode, codeSwap.present)
                            sourceComponent: QRLinkView {
                                id: relink
                                width: parent.width
                                link: section.connections.linkViewFor(relink, entry.modelData.id)
                            }
                        }
                    }
                    // The name field is built while drawn.
                    AppearSlot {
                        id: renameSwap
                        width: parent.width
                        below: look.stripGap
                        shown: entry.modelData.showsRename
                        Column {
                            id: renameArea
                            objectName: "renameArea"
                            width: entry.width
                            spacing: look.smallSpacing
                            Row {
                                spacing: look.smallSpacing
                                Loader {
                                    active: Rules.either(entry.modelData.showsRename, renameSwap.present)
                                    sourceComponent: VornTextField {
                                        width: look.nameFieldWidth
                                        label: section.texts.nameLabel
                                        prompt: section.texts.namePrompt
                                        text: section.connections.newName
                                        focusOnAppear: true
                                        offersSubmit: true
                                        offersCancel: true
                                        onEdited: (text) => section.connections.newName = text
                                        onSubmitted: section.connections.rename(entry.modelData.id)
                                        onCancelled: section.connections.endAsking()
                                    }
                                }
                                VornButton {
                                    title: section.texts.cancel
                                    variant: "quiet"
                                    tone: "secondary"
                                    onClicked: section.connections.endAsking()
                                }
                                VornButton {
                                    title: Rules.pick(section.connections.working, section.texts.saving, section.texts.save)
                                    enabled: !section.connections.working
                                    variant: "quiet"
                                    tone: "primary"
                                    onClicked: section.connections.rename(entry.modelData.id)
                                }
                            }
                            FormNote {
                                visible: section.connections.hasFailure
                                text: section.connections.failure
                                kind: "error"
                            }
                        }
                    }
                    AppearSlot {
                        id: unlinkSwap
                        width: parent.width
                        below: look.stripGap
                        shown: entry.modelData.showsUnlink
                        InlineConfirm {
                            objectName: "unlinkStrip"
                            width: entry.width
                            message: entry.modelData.unlinkMessage
                            confirmTitle: section.texts.unlinkTitle
                            workingTitle: section.texts.unlinkWorking
                            isWorking: section.connections.working
                            failure: section.connections.failure
                            onCancelled: section.connections.endAsking()
                            onConfirmed: section.connections.unlink(entry.modelData.id)
                        }
                    }
                }
            }
            FormDivider {
                width: parent.width
                visible: section.connections.showsAddNumber
            }
            AddAccountRow {
                objectName: "addNumber"
                width: parent.width
                visible: section.connections.showsAddNumber
                title: section.texts.addNumber
                note: section.connections.addNumberNote
                onActivated: section.connections.addNumber()
            }
        }
    }

    Column {
        width: section.width
        spacing: look.spacing
        FormGroup {
            objectName: "calendars"
            width: parent.width
            title: section.texts.calendarsTitle
            Column {
                width: parent.width
                // Questions opening and closing, numbers and accounts coming and going: the blocks
                // below move on the snappy preset (the reduced ease-in-out under reduce motion).
                move: Transition {
                    NumberAnimation {
                        property: "y"
                        duration: Design.motionDuration(look.snappy, section.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing(look.snappy, section.DesignEnvironment.reduceMotion)
                    }
                }
                Repeater {
                    model: section.connections.googleRows
                    Column {
                        id: account
                        required property var modelData
                        width: parent.width
                        FormDivider {
                            width: parent.width
                            visible: account.modelData.divider
                        }
                        SettingRow {
                            objectName: "googleAccount"
                            width: parent.width
                            mark: "logo"
                            markName: section.texts.calendarLogo
                            title: account.modelData.title
                            label: account.modelData.label
                            detail: account.modelData.detail
                            isChecking: account.modelData.isChecking
                            rowPadding: look.rowPadding
                            Row {
                                spacing: look.tinySpacing
                                VornButton {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: account.modelData.showsFix
                                    title: account.modelData.fixTitle
                                    variant: "quiet"
                                    tone: "primary"
                                    onClicked: section.connections.googleFix(account.modelData.id)
                                }
                                QuietDisclosure {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: account.modelData.showsCalendars
                                    title: section.texts.calendars
                                    onActivated: section.connections.showCalendars(account.modelData.id)
                                }
                                MoreMenu {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: account.modelData.showsMore
                                    items: account.modelData.more
                                    tooltip: section.texts.more
                                    accessibilityLabel: account.modelData.moreLabel
                                    onChosen: section.connections.askRemove(account.modelData.id)
                                }
                                Item {
                                    visible: account.modelData.showsSpacer
                                    width: look.menuWidth
                                    height: look.menuHeight
                                }
                            }
                        }
                        AppearSlot {
                            id: removeSwap
                            width: parent.width
                            below: look.stripGap
                            shown: account.modelData.showsRemove
                            InlineConfirm {
                                objectName: "removeStrip"
                                width: account.width
                                message: account.modelData.removeMessage
                                confirmTitle: section.texts.removeTitle
                                workingTitle: section.texts.removeWorking
                                isWorking: section.connections.working
                                failure: section.connections.failure
                                onCancelled: section.connections.endAsking()
                                onConfirmed: section.connections.remove(account.modelData.id)
                            }
                        }
                    }
                }
                FormDivider {
                    width: parent.width
                    visible: section.connections.showsAddGoogle
                }
                AddAccountRow {
                    objectName: "addGoogle"
                    width: parent.width
                    visible: section.connections.showsAddGoogle
                    title: section.texts.addGoogle
                    onActivated: section.connections.addGoogle()
                }
            }
        }
        FormNote {
            visible: section.connections.showsCheckNote
            text: section.texts.checkFailed
            kind: "error"
            actionTitle: section.texts.tryAgain
            offersAction: true
            onAction: section.connections.retryCheck()
        }
    }
}
