// The main Google sign-in, or the hint while it is open in the browser.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Item {
    id: control

    required property GeneralSettingsViewModel general
    property string title

    implicitWidth: Math.max(button.implicitWidth * button.visible, hint.implicitWidth * hint.visible)
    implicitHeight: Math.max(button.implicitHeight, hint.implicitHeight)

    SettingsLook {
        id: look
    }

    LogoButton {
        id: button
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: !control.general.signInHint
        title: control.title
        logo: control.general.texts.googleLogo
        onClicked: control.general.signIn()
    }
    Row {
        id: hint
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: control.general.signInHint
        spacing: look.hintSpacing
        VornMark {
            anchors.verticalCenter: parent.verticalCenter
            size: look.hintMark
            mood: "thinking"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.general.texts.hint
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.secondary
        }
    }
}
