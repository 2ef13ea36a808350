import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The card asking a user connected before the service kept account details to sign in with
// Google once; its footer follows the sign-in.
Item {
    id: root

    required property HomeViewModel view

    HomeLook { id: look }

    implicitWidth: look.sheetWidth
    implicitHeight: stack.implicitHeight + look.sheetPadding + look.sheetPadding
    Accessible.role: Accessible.Dialog
    Accessible.name: root.view.confirmTitle

    GlassSurface {
        anchors.fill: parent
        radius: look.sheetRadius
        shadow: true
    }
    Column {
        id: stack
        x: look.sheetPadding
        y: look.sheetPadding
        width: root.width - look.sheetPadding - look.sheetPadding
        spacing: look.sheetSpacing

        Row {
            spacing: look.sheetSpacing
            VornMark {
                anchors.verticalCenter: parent.verticalCenter
                size: look.markSize
                mood: look.concernedMood
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.view.confirmTitle
                textFormat: Text.PlainText
                font: Design.title
                color: Design.primary
                Accessible.role: Accessible.Heading
                Accessible.name: root.view.confirmTitle
            }
        }
        Text {
            width: stack.width
            text: root.view.confirmExplanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.secondary
        }
        Text {
            objectName: "confirmAddress"
            width: stack.width
            visible: root.view.confirmHasAddress
            text: root.view.confirmAddress
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Design.callout
            color: Design.primary
        }
        Item {
            width: stack.width
            height: look.cornerButton
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: look.cornerSpacing
                visible: Rules.either(root.view.confirmWaiting, root.view.confirmConfirming)
                VornMark {
                    anchors.verticalCenter: parent.verticalCenter
                    size: look.smallMark
                    mood: look.thinkingMood
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Rules.pick(root.view.confirmWaiting, look.finishInGoogle, look.checkingWithGoogle)
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                }
            }
            VornButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.view.confirmWaiting
                title: look.cancel
                variant: look.quietVariant
                onClicked: root.view.confirmCancel()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: Rules.both(root.view.confirmButtons, root.view.confirmFailed)
                text: look.googleClosed
                textFormat: Text.PlainText
                font: Design.callout
                color: Design.secondary
                maximumLineCount: 1
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: look.cornerSpacing
                visible: root.view.confirmButtons
                VornButton {
                    title: look.notNow
                    variant: look.quietVariant
                    onClicked: root.view.confirmNotNow()
                }
                VornButton {
                    objectName: "continueWithGoogle"
                    title: look.continueWithGoogle
                    variant: look.primaryVariant
                    meaning: look.dueNowMeaning
                    onClicked: root.view.confirmContinue()
                }
            }
        }
    }
}
