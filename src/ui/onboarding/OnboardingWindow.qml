// The first-run window: frameless, 500 x 580, dark; our own close and minimise marks in the top
// corner, and a drag band over the top 44 points that moves the window.
import QtQuick
import QtQuick.Window
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Window {
    id: window

    required property OnboardingViewModel vm

    objectName: "onboardingWindow"
    title: window.vm.s.windowTitle
    width: 500
    height: 580
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Design.panelVeilSolid
    visible: false

    // Tips requested inside the onboarding are drawn over the whole window.
    TooltipHost {
        anchors.fill: parent
        OnboardingView {
            anchors.fill: parent
            vm: window.vm
        }
    }
    MouseArea {
        objectName: "dragBand"
        x: 0
        y: 0
        width: parent.width
        height: 44
        acceptedButtons: Qt.LeftButton
        onPressed: window.startSystemMove()
    }
    Row {
        x: 8 + 8
        y: 8 + 8
        spacing: 8
        VornButton {
            objectName: "closeButton"
            title: window.vm.s.closeTitle
            systemImage: "xmark"
            variant: "icon"
            diameter: 14
            onClicked: window.close()
        }
        VornButton {
            objectName: "minimiseButton"
            title: window.vm.s.minimiseTitle
            systemImage: "minus"
            variant: "icon"
            diameter: 14
            onClicked: window.showMinimized()
        }
    }
}
