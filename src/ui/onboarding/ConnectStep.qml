// The connect step: the title, a line, the three service rows, the error line and Continue;
// it fades out while the step folds.
import QtQuick
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: step

    required property OnboardingViewModel vm
    readonly property var s: step.vm.s

    opacity: step.s.connectOpacity
    Behavior on opacity { NumberAnimation { duration: Design.motionDuration("gentle", step.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", step.DesignEnvironment.reduceMotion) } }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 156

        StepTitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.connectTitle }
        Item { width: 1; height: 8 }
        StepSubtitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.s.connectSubtitle }
        Item { width: 1; height: 24 }
        VornPane {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            height: rows.implicitHeight + 12
            radius: 22
            Column {
                id: rows
                x: 6
                y: 6
                width: parent.width - 12
                Repeater {
                    model: step.vm.rows
                    delegate: ServiceRow {
                        id: serviceRow
                        width: rows.width
                        onAct: step.vm.rowAction(serviceRow.index)
                    }
                }
            }
        }
        StepErrorLine {
            anchors.horizontalCenter: parent.horizontalCenter
            gap: 10
            shown: step.s.showsConnectError
            text: step.s.connectError
        }
        Item { width: 1; height: 24 }
        StepButton {
            anchors.horizontalCenter: parent.horizontalCenter
            title: step.s.continueTitle
            minWidth: 264
            enabled: step.s.canContinue
            onActivated: step.vm.continueFromConnect()
        }
    }
}
