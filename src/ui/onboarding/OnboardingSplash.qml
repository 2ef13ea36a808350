// The splash: the lockup over waiting dots, centred in the canvas; "Vorn is starting".
import QtQuick
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: splash

    required property OnboardingViewModel vm

    Accessible.role: Accessible.StaticText
    Accessible.name: splash.vm.s.splashLabel

    Column {
        anchors.centerIn: parent
        spacing: 22

        VornLockup {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 30
        }
        WaitingDots {
            anchors.horizontalCenter: parent.horizontalCenter
            meaning: "vorn"
            dotSize: 5
        }
    }
}
