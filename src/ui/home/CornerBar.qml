import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Bridge
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The row along the top of the home: the conversation button, the number switch, then the
// feedback, contacts and settings buttons at the far end. When the conversation opens or
// closes, the conversation button's new face comes in on the quick preset (the reduced
// ease-in-out under reduce motion).
Item {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view
    readonly property bool conversationOpen: root.view.conversationOpen
    // False while the bar is made: the face it starts with does not come in again.
    property bool ready: false

    Component.onCompleted: root.ready = true
    onConversationOpenChanged: turn.restart()

    HomeLook { id: look }

    NumberAnimation {
        id: turn
        objectName: "cornerBarTurn"
        target: conversationButton
        property: "opacity"
        from: 0
        to: 1
        duration: Rules.pickNumber(root.ready, Design.motionDuration(look.quick, root.DesignEnvironment.reduceMotion), 0)
        easing: Design.motionEasing(look.quick, root.DesignEnvironment.reduceMotion)
    }

    implicitHeight: look.cornerButton

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: look.cornerSpacing
        VornButton {
            id: conversationButton
            objectName: "conversationButton"
            // It takes Tab from the start of its fade-in as the conversation comes or goes.
            DesignEnvironment.shown: true
GuideMark.target: look.markHistory
GuideMark.when: Rules.not_(root.view.conversationOpen)
GuideMark.board: root.view.guideBoard
            anchors.verticalCenter: parent.verticalCenter
            title: root.view.conversationTitle
            systemImage: root.view.conversationSymbol
            variant: look.iconVariant
            diameter: look.cornerButton
            onClicked: root.view.toggleConversation()
        }
        SourceSwitch {
            objectName: "sourceSwitch"
            anchors.verticalCenter: parent.verticalCenter
            entry: root.entry
        }
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: look.cornerSpacing
        VornButton {
            objectName: "feedbackButton"
GuideMark.target: look.markFeedback
GuideMark.when: true
GuideMark.board: root.view.guideBoard
            title: root.view.feedbackTitle
            systemImage: look.feedbackSymbol
            variant: look.iconVariant
            diameter: look.cornerButton
            onClicked: root.view.openFeedback()
        }
        VornButton {
            objectName: "contactsButton"
GuideMark.target: look.markContacts
GuideMark.when: true
GuideMark.board: root.view.guideBoard
            title: root.view.contactsTitle
            systemImage: look.contactsSymbol
            variant: look.iconVariant
            diameter: look.cornerButton
            onClicked: root.view.openContacts()
        }
        VornButton {
            objectName: "settingsButton"
GuideMark.target: look.markSettings
GuideMark.when: true
GuideMark.board: root.view.guideBoard
            title: root.view.settingsTitle
            systemImage: look.settingsSymbol
            variant: look.iconVariant
            diameter: look.cornerButton
            onClicked: root.view.openSettings()
        }
    }
}
