// The first-run canvas (500 x 580): the veil, the chrome that travels between steps (the
// mascot between its two dot strips, the WhatsApp mark), the current step, Back on the middle
// steps and the step progress.
import QtQuick
import Vorn.Design
import Vorn.Onboarding
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: view

    required property OnboardingViewModel vm
    readonly property var s: view.vm.s

    width: 500
    height: 580
    DesignEnvironment.onScreen: view.vm.onScreen
    DesignEnvironment.photoLoader: view.vm.photoLoader

    // One minute for every relative time of the window, paused while it is off screen.
    MinuteClock { item: view }

    PanelVeil { anchors.fill: parent }

    DotStrip {
        id: left
        x: view.s.leftX - 29
        y: 112 - left.height / 2
        width: 58
        count: 5
        zuduviIsLeading: false
        phase: view.s.leftPhase
        opacity: view.s.leftOpacity
        scale: view.s.leftScale
        transformOrigin: Item.Right
        Behavior on x { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on opacity { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on scale { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
    }
    DotStrip {
        id: right
        x: view.s.rightX - 29
        y: 112 - right.height / 2
        width: 58
        count: 5
        shown: view.s.rightShown
        zuduviIsLeading: true
        phase: view.s.rightPhase
        opacity: view.s.rightOpacity
        scale: view.s.rightScale
        transformOrigin: Item.Left
        Behavior on x { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on opacity { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on scale { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
    }
    BrandMark {
        x: 292 - 18
        y: 112 - 18
        name: "WhatsAppLogo"
        size: 36
        opacity: view.s.logoOpacity
        scale: view.s.logoScale
        Behavior on opacity { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on scale { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
    }
    Item {
        x: view.s.mascotX - 44
        y: view.s.mascotY - 44
        width: 88
        height: 88
        opacity: view.s.mascotOpacity
        scale: view.s.mascotScale
        Behavior on x { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on y { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on scale { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Behavior on opacity { NumberAnimation { duration: Design.motionDuration("gentle", view.DesignEnvironment.reduceMotion); easing: Design.motionEasing("gentle", view.DesignEnvironment.reduceMotion) } }
        Zuduvi {
            anchors.centerIn: parent
            size: 88
            mood: view.s.mood
            accessibilityLabel: view.s.mascotLabel
        }
    }

    StepSlot {
        anchors.fill: parent
        shown: view.s.onSplash
        step: Component {
            OnboardingSplash {
                vm: view.vm
            }
        }
    }
    StepSlot {
        anchors.fill: parent
        shown: view.s.onWelcome
        step: Component {
            WelcomeStep {
                vm: view.vm
            }
        }
    }
    StepSlot {
        anchors.fill: parent
        shown: view.s.onConnect
        step: Component {
            ConnectStep {
                vm: view.vm
            }
        }
    }
    StepSlot {
        anchors.fill: parent
        shown: view.s.onWhatsapp
        step: Component {
            WhatsAppStep {
                vm: view.vm
            }
        }
    }
    StepSlot {
        anchors.fill: parent
        shown: view.s.onPeople
        step: Component {
            PeopleStep {
                vm: view.vm
            }
        }
    }
    StepSlot {
        anchors.fill: parent
        shown: view.s.onNotify
        step: Component {
            NotifyStep {
                vm: view.vm
            }
        }
    }
    StepSlot {
        anchors.fill: parent
        shown: view.s.onDone
        step: Component {
            DoneStep {
                vm: view.vm
            }
        }
    }

    VornTransition {
        x: 10
        y: 46
        shown: view.s.showsBack
        motion: "gentle"
        VornButton {
            enabled: view.s.backEnabled
            title: view.s.backTitle
            systemImage: "chevron.left"
            variant: "quiet"
            tone: "secondary"
            onClicked: view.vm.goBack()
        }
    }
    StepProgress {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 554 - height / 2
        visible: view.s.showsProgress
        current: view.s.progressStage
        count: 3
    }
}
