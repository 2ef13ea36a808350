// The WhatsApp step: its title over the QR link view of the onboarding's own link model.
import QtQuick
import Vorn.Linking
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: step

    required property OnboardingViewModel vm

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 150

        StepTitle { anchors.horizontalCenter: parent.horizontalCenter; text: step.vm.s.whatsAppTitle }
        Item { width: 1; height: 28 }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 460
            active: step.vm.qr
            sourceComponent: QRLinkContent {
                width: 460
                content: step.vm.qr
            }
        }
    }
}
