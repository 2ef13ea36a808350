// The add-account dialog: the choose page, the number path and the Google step.
import QtQuick
import Vorn.Design
import Vorn.Linking
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: dialog

    required property AddAccountViewModel add
    readonly property var texts: dialog.add.texts

    accessibilityName: dialog.texts.accessibilityName
    backTitle: dialog.texts.back
    offersBack: dialog.add.canGoBack
    offersClose: true
    implicitWidth: dialog.add.sheetWidth
    implicitHeight: dialog.add.sheetHeight
    // The sheet takes each step's size on the quick preset (the reduced ease-in-out under reduce
    // motion), as the pages cross-fade.
    Behavior on implicitWidth {
        NumberAnimation {
            duration: Design.motionDuration(look.quick, dialog.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.quick, dialog.DesignEnvironment.reduceMotion)
        }
    }
    Behavior on implicitHeight {
        NumberAnimation {
            duration: Design.motionDuration(look.quick, dialog.DesignEnvironment.reduceMotion)
            easing: Design.motionEasing(look.quick, dialog.DesignEnvironment.reduceMotion)
        }
    }
    onBack: dialog.add.back()
    onClose: dialog.add.close()

    SettingsLook {
        id: look
    }

    // The pages, cross-faded on the quick preset as the step changes (the preparing and the
    // scanned code share one page); only the shown one takes room.
    Item {
        id: pages
        width: parent.width
        height: choosePage.implicitHeight + codePage.implicitHeight + namingPage.implicitHeight + failedPage.implicitHeight
                + googlePage.implicitHeight

        FadePage {
            id: choosePage
            objectName: "choosePage"
            width: pages.width
            shown: dialog.add.showsChoose
            Column {
                objectName: "choose"
                width: parent.width
                DialogTitle {
                    width: parent.width
                    text: dialog.texts.chooseTitle
                }
                Item {
                    width: parent.width
                    height: look.dialogGap
                }
                Rectangle {
                    width: parent.width
                    height: services.implicitHeight + 2 * look.paneInset
                    radius: look.choosePaneRadius
                    color: Design.paneFill
                    Column {
                        id: services
                        x: look.paneInset
                        y: look.paneInset
                        width: parent.width - 2 * look.paneInset
                        spacing: look.tinySpacing
                        AddServiceRow {
                            objectName: "whatsAppRow"
                            width: parent.width
                            mark: dialog.add.whatsAppRow.mark
                            title: dialog.add.whatsAppRow.title
                            line: dialog.add.whatsAppRow.text
                            enabled: dialog.add.whatsAppRow.enabled
                            onActivated: dialog.add.chooseWhatsApp()
                        }
                        AddServiceRow {
                            objectName: "googleRow"
                            width: parent.width
                            mark: dialog.add.googleRow.mark
                            title: dialog.add.googleRow.title
                            line: dialog.add.googleRow.text
                            enabled: dialog.add.googleRow.enabled
                            onActivated: dialog.add.chooseGoogle()
                        }
                    }
                }
            }
        }

        FadePage {
            id: codePage
            width: pages.width
            shown: Rules.either(dialog.add.showsMaking, dialog.add.showsScanning)
            Column {
                objectName: "code"
                width: parent.width
                spacing: look.codeGap
                DialogTitle {
                    width: parent.width
                    text: dialog.texts.scanTitle
                }
                QRLinkContent {
                    width: parent.width
                    visible: dialog.add.showsMaking
                    content: dialog.add.making
                }
                Loader {
                    width: parent.width
                    active: dialog.add.showsScanning
                    visible: active
                    sourceComponent: QRLinkView {
                        id: scanning
                        link: dialog.add.scanningFor(scanning)
                    }
                }
            }
        }

        FadePage {
            id: namingPage
            width: pages.width
            shown: dialog.add.showsNaming
            Column {
                objectName: "naming"
                width: parent.width
                Symbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "checkmark.circle"
                    size: look.checkSize
                    color: Design.green
                    Accessible.ignored: true
                }
                DialogTitle {
                    topPadding: look.ruleInset
                    width: parent.width
                    text: dialog.texts.linkedTitle
                }
                DialogLine {
                    topPadding: look.smallSpacing
                    width: parent.width
                    text: dialog.texts.nameLine
                }
                Column {
                    topPadding: look.nameGap
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: look.spacing
                    Loader {
                        active: dialog.add.showsNaming
                        sourceComponent: VornTextField {
                            objectName: "numberName"
                            width: look.nameFieldWidth
                            label: dialog.texts.nameLabel
                            prompt: dialog.texts.namePrompt
                            text: dialog.add.name
                            focusOnAppear: true
                            offersSubmit: true
                            onEdited: (text) => dialog.add.name = text
                            onSubmitted: dialog.add.save()
                        }
                    }
                    Row {
                        spacing: look.smallSpacing
                        VornButton {
                            title: dialog.texts.work
                            variant: "quiet"
                            tone: "secondary"
                            onClicked: dialog.add.suggest(dialog.texts.work)
                        }
                        VornButton {
                            title: dialog.texts.personal
                            variant: "quiet"
                            tone: "secondary"
                            onClicked: dialog.add.suggest(dialog.texts.personal)
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: look.doneGap
                }
                StepButton {
                    objectName: "done"
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: dialog.texts.done
                    waitingTitle: dialog.add.doneWaiting
                    minWidth: look.stepWidth
                    onActivated: dialog.add.save()
                }
            }
        }

        FadePage {
            id: failedPage
            width: pages.width
            shown: dialog.add.showsFailed
            Column {
                objectName: "failed"
                width: parent.width
                BrandMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: dialog.texts.whatsAppLogo
                    size: look.brandDialogSize
                }
                DialogTitle {
                    topPadding: look.titleGap
                    width: parent.width
                    text: dialog.texts.failedTitle
                }
                DialogLine {
                    topPadding: look.smallSpacing
                    width: parent.width
                    text: dialog.add.failedMessage
                }
                Item {
                    width: parent.width
                    height: look.blockSpacing
                }
                StepButton {
                    objectName: "failedButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: dialog.add.failedButton
                    minWidth: look.stepWidth
                    onActivated: dialog.add.failedAction()
                }
            }
        }

        FadePage {
            id: googlePage
            width: pages.width
            shown: dialog.add.showsGoogle
            Column {
                objectName: "google"
                width: parent.width
                BrandMark {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: dialog.add.google.brand
                    name: dialog.texts.calendarLogo
                    size: look.brandDialogSize
                }
                Symbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: dialog.add.google.check
                    name: "checkmark.circle"
                    size: look.checkSize
                    color: Design.green
                    Accessible.ignored: true
                }
                DialogTitle {
                    topPadding: Rules.pickNumber(dialog.add.google.check, look.ruleInset, look.titleGap)
                    width: parent.width
                    text: dialog.add.google.title
                }
                DialogLine {
                    topPadding: look.smallSpacing
                    width: parent.width
                    visible: dialog.add.google.showsLine
                    text: dialog.add.google.line
                }
                Item {
                    width: parent.width
                    height: look.dotsGap
                    visible: dialog.add.google.dots
                }
                WaitingDots {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: dialog.add.google.dots
                    meaning: "vorn"
                    dotSize: look.dotSize
                }
                VornButton {
                    topPadding: look.cancelGap
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: dialog.add.google.showsCancel
                    title: dialog.add.google.buttonTitle
                    variant: "quiet"
                    tone: "secondary"
                    onClicked: dialog.add.googleAction()
                }
                Item {
                    width: parent.width
                    height: look.blockSpacing
                    visible: dialog.add.google.showsStep
                }
                StepButton {
                    objectName: "googleButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: dialog.add.google.showsStep
                    title: dialog.add.google.buttonTitle
                    image: Rules.imageUrl(dialog.add.google.buttonImage)
                    minWidth: dialog.add.google.buttonWidth
                    onActivated: dialog.add.googleAction()
                }
            }
        }
    }
}
