// The welcome step: the lockup, two lines, three promises, the Google button, the error line
// and "Privacy policy".
import QtQuick
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: step

    required property OnboardingViewModel vm
    readonly property var s: step.vm.s

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 166

        VornLockup {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 27
            leading: step.s.meet
        }
        Item { width: 1; height: 10 }
        StepSubtitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.welcomeSubtitle }
        Item { width: 1; height: 28 }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            Repeater {
                model: step.s.ideas
                delegate: Column {
                    id: idea
                    required property var modelData
                    width: 128
                    Accessible.role: Accessible.StaticText
                    Accessible.name: idea.modelData.a11y
                    Item {
                        width: idea.width
                        height: 30
                        Symbol {
                            anchors.centerIn: parent
                            name: idea.modelData.symbol
                            size: 22
                            weight: "regular"
                            color: Design.meaningColor(idea.modelData.meaning)
                        }
                    }
                    Item { width: 1; height: 9 }
                    Text {
                        width: idea.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Design.bodyEmphasis
                        color: Design.primary
                        text: idea.modelData.title
                    }
                    Item { width: 1; height: 3 }
                    Text {
                        width: idea.width
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Design.caption
                        color: Design.secondary
                        text: idea.modelData.line
                    }
                }
            }
        }
        Item { width: 1; height: 30 }
        StepButton {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.s.welcomeTitle
            image: Rules.brandMarkUrl(step.s.welcomeImage)
            waitingTitle: step.s.welcomeWaitingTitle
            minWidth: 264
            onActivated: step.vm.continueFromWelcome()
        }
        StepErrorLine {
            anchors.horizontalCenter: parent.horizontalCenter
            gap: 10
            shown: step.s.showsWelcomeError
            text: step.s.welcomeError
        }
        Item { width: 1; height: 6 }
        VornButton {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.s.privacyTitle
            variant: "quiet"
            tone: "secondary"
            enabled: step.s.privacyOpens
            Accessible.description: step.s.privacyHint
            onClicked: step.vm.openPrivacyPolicy()
        }
    }
}
