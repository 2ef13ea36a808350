// One WhatsApp group's page: its hero and the band that stops or resumes its reading.
import QtQuick
import Vorn.Design
import Vorn.Contacts
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

VornSheet {
    id: page

    required property ContactsEntry contacts
    required property string handle
    readonly property GroupProfileViewModel group: page.contacts.groupFor(page, page.handle)

    signal closeRequested()

    visible: page.group.exists
    backTitle: page.group.backTitle
    offersBack: true
    offersClose: true
    scrolls: true
    onBack: page.group.goBack()
    onClose: page.closeRequested()

    ProfileLook {
        id: look
    }
    EscapeHandler {
        item: page
        focused: true
        offered: true
        consumes: true
        onEscaped: page.group.escape()
    }

    Column {
        id: stack
        width: parent.width
        spacing: page.group.spacing
        // Blocks that come or go with the priority or the reading move with the snappy spring
        // and fade in (a plain fade under reduce motion).
        move: Transition {
            NumberAnimation {
                property: "y"
                duration: Design.motionDuration(page.group.blockMotion, page.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing(page.group.blockMotion, page.DesignEnvironment.reduceMotion)
            }
        }
        add: Transition {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: Design.motionDuration(page.group.blockMotion, page.DesignEnvironment.reduceMotion)
                easing: Design.motionEasing(page.group.blockMotion, page.DesignEnvironment.reduceMotion)
            }
        }

        ProfileHero {
            width: stack.width
            name: page.group.name
            stopsReading: page.group.stopsReading
            subtitle: page.group.subtitle
            hasVoice: page.group.hasVoice
            voice: page.group.voice
        }
        Column {
            width: stack.width
            spacing: look.blockSpacing
            topPadding: look.blockPadding

            BandSwitch {
                width: parent.width
                title: page.group.bandTitle
                detail: page.group.bandDetail
                isOn: page.group.stopsReading
                meaning: look.stopMeaning
                glyph: look.eyeGlyph
                isLeaning: page.group.asking
                isPreparing: false
                isBusy: page.group.busy
                onActivated: page.group.toggleAsking()
            }
            VornTransition {
                width: stack.width
                shown: page.group.asking
                kind: look.appear
                column: true
                InlineConfirm {
                    width: stack.width
                    message: page.group.confirmMessage
                    confirmTitle: page.group.confirmTitle
                    workingTitle: page.group.workingTitle
                    meaning: page.group.confirmMeaning
                    isWorking: page.group.busy
                    onCancelled: page.group.cancelAsking()
                    onConfirmed: page.group.confirm()
                }
            }
        }
    }
}
