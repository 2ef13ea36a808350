// A starter question of the welcome: a capsule that asks it.
import QtQuick
import Vorn.Design
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

VornPressable {
    id: button

    required property ConversationViewModel conversation
    readonly property var look: button.conversation.look

    implicitWidth: label.implicitWidth + (button.look.questionPad + button.look.questionPad)
    implicitHeight: button.look.questionHeight
    hint: button.conversation.words.firstHint
    ringRadius: height * button.look.capsule
    onClicked: button.conversation.ask(button.text)

    Rectangle {
        anchors.fill: parent
        radius: height * button.look.capsule
        color: Design.primary
        opacity: button.conversation.questionFill(button.hovering)
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        font: button.look.questionFont
        color: button.conversation.questionColor(button.hovering)
    }
}
