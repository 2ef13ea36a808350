// The owner's photo, name (edited in place) and account line, the Google sign-in while signed
// out, and the Google confirmation when the service asks for one.
import QtQuick
import Vorn.Design
import Vorn.Settings
// The Qt 6.4 linter knows neither QtQuick enums, value types nor ids reached from a component or delegate.
// qmllint disable type deferred-property-id unqualified

Column {
    id: header

    required property GeneralSettingsViewModel general

    spacing: look.spacing

    SettingsLook {
        id: look
    }

    Item {
        width: header.width
        height: topRow.implicitHeight
        Row {
            id: topRow
            spacing: look.headerSpacing
            Avatar {
                anchors.verticalCenter: parent.verticalCenter
                name: header.general.avatarName
                photo: header.general.photo
                size: look.avatarSize
                namesOnHover: true
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: look.tinySpacing
                Row {
                    visible: !header.general.editing
                    spacing: look.tinySpacing
                    Text {
                        objectName: "ownerName"
                        anchors.verticalCenter: parent.verticalCenter
                        text: header.general.name
                        textFormat: Text.PlainText
                        font: Design.title
                        color: Rules.pickColor(header.general.nameIsPlaceholder, Design.tertiary, Design.primary)
                    }
                    VornButton {
                        objectName: "editName"
                        anchors.verticalCenter: parent.verticalCenter
                        title: header.general.texts.edit
                        systemImage: header.general.texts.editSymbol
                        variant: "quiet"
                        tone: "secondary"
                        Accessible.name: header.general.texts.editLabel
                        onClicked: header.general.editName()
                    }
                }
                Loader {
                    active: header.general.editing
                    visible: active
                    sourceComponent: VornTextField {
                        objectName: "nameField"
                        width: look.nameFieldWidth
                        label: header.general.texts.yourName
                        prompt: header.general.texts.yourName
                        text: header.general.draft
                        font: Design.title
                        fieldHeight: look.nameFieldHeight
                        focusOnAppear: true
                        offersSubmit: true
                        offersCancel: true
                        onEdited: (text) => header.general.draft = text
                        onSubmitted: header.general.commitName()
                        onBlurred: header.general.commitName()
                        onCancelled: header.general.cancelName()
                    }
                }
                Text {
                    text: header.general.accountLine
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                    elide: Text.ElideRight
                }
            }
        }
        GoogleSignInButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: header.general.showsSignIn
            general: header.general
            title: header.general.texts.signIn
        }
    }

    FormNote {
        visible: header.general.hasNameError
        text: header.general.nameError
        kind: "error"
    }

    AppearSlot {
        id: confirmGoogleSwap
        objectName: "confirmGoogleSwap"
        width: header.width
        shown: header.general.showsConfirmGoogle
        FormGroup {
            objectName: "confirmGoogle"
            width: header.width
            SettingRow {
                width: parent.width
                mark: "logo"
                markName: header.general.texts.googleLogo
                title: header.general.texts.confirmTitle
                detail: header.general.texts.confirmDetail
                rowPadding: look.rowPadding
                GoogleSignInButton {
                    general: header.general
                    title: header.general.texts.continueTitle
                }
            }
        }
    }
}
