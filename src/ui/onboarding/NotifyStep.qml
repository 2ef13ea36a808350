// The notify step: the bell, the title and line, a sample notification, the two buttons and
// the note about the desktop's settings.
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
        y: 78

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: Qt.alpha(Design.violet, 0.16)
            Accessible.ignored: true
            Symbol {
                anchors.centerIn: parent
                name: "bell.and.waves.left.and.right"
                size: 26
                weight: "regular"
                color: Design.violetInk
            }
        }
        Item { width: 1; height: 14 }
        StepTitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.notifyTitle }
        Item { width: 1; height: 8 }
        StepSubtitle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 380
            text: step.s.notifySubtitle
        }
        Item { width: 1; height: 26 }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 340
            height: sample.implicitHeight + 24
            radius: 16
            color: Design.paneFill
            Accessible.role: Accessible.StaticText
            Accessible.name: step.s.sampleLabel
            Row {
                id: sample
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 11
                Rectangle {
                    width: 30
                    height: 30
                    radius: 8
                    color: Qt.alpha(Design.violet, 0.18)
                    Symbol {
                        anchors.centerIn: parent
                        name: "bell"
                        size: 14
                        weight: "regular"
                        color: Design.violetInk
                    }
                }
                Column {
                    width: sample.width - 30 - sample.spacing
                    spacing: 2
                    Item {
                        width: parent.width
                        height: sampleTitle.implicitHeight
                        Text {
                            id: sampleTitle
                            objectName: "sampleTitle"
                            textFormat: Text.PlainText
                            font: step.s.sampleTitleFont
                            color: Design.primary
                            text: step.s.sampleTitle
                        }
                        Text {
                            anchors.right: parent.right
                            anchors.baseline: sampleTitle.baseline
                            textFormat: Text.PlainText
                            font: Design.caption
                            color: Design.tertiary
                            text: step.s.sampleNow
                        }
                    }
                    Text {
                        width: parent.width
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font: Design.callout
                        color: Design.secondary
                        text: step.s.sampleBody
                    }
                }
            }
        }
        Item { width: 1; height: 30 }
        StepButton {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.s.notifyTitle
            systemImage: step.s.bellSymbol
            waitingTitle: step.s.notifyWaitingTitle
            minWidth: 264
            onActivated: step.vm.allowNotifications()
        }
        Item { width: 1; height: 6 }
        VornButton {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.s.notNowTitle
            variant: "quiet"
            tone: "secondary"
            enabled: step.s.notifyIdle
            onClicked: step.vm.skipNotifications()
        }
        Item { width: 1; height: 8 }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            font: Design.caption
            color: Design.tertiary
            text: step.s.notifyFootnote
        }
    }
}
