import QtQuick
import Vorn.Design
import Vorn.Ask
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The chosen person of a direct message: face, first name and a remove control.
Rectangle {
    id: token

    required property AskBarViewModel bar

    implicitWidth: row.implicitWidth + token.bar.tokenLeading + token.bar.tokenTrailing
    implicitHeight: token.bar.tokenHeight
    radius: token.bar.tokenRadius
    color: token.bar.tokenFill
    Accessible.role: Accessible.Grouping
    Accessible.name: token.bar.personLabel

    Row {
        id: row
        x: token.bar.tokenLeading
        anchors.verticalCenter: parent.verticalCenter
        spacing: token.bar.tokenSpacing
        Avatar {
            anchors.verticalCenter: parent.verticalCenter
            name: token.bar.personName
            photo: token.bar.personPhoto
            size: token.bar.tokenAvatar
            isImportant: token.bar.personImportant
            namesOnHover: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: token.bar.personFirstName
            textFormat: Text.PlainText
            font: Design.control
            color: Design.primary
            maximumLineCount: 1
        }
        VornPressable {
            objectName: "tokenRemove"
            anchors.verticalCenter: parent.verticalCenter
            width: token.bar.tokenRemoveWidth
            height: token.bar.tokenRemoveHeight
            text: token.bar.personRemoveLabel
            onClicked: token.bar.removePerson()
            contentItem: Symbol {
                name: token.bar.removeSymbol
                size: token.bar.removeSymbolPoints
                weight: "bold"
                color: Design.secondary
            }
        }
    }
}
