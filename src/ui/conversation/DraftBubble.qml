// The drafted message as a chat bubble: selectable plain text on the violet fill.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: bubble

    required property string text
    required property var look
    property real maxWidth: bubble.look.draftMax

    implicitWidth: Math.min(words.implicitWidth, bubble.maxWidth - (bubble.look.cardPadding + bubble.look.cardPadding)) + (bubble.look.cardPadding + bubble.look.cardPadding)
    implicitHeight: words.implicitHeight + (bubble.look.answerSpacing + bubble.look.answerSpacing)
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: bubble.look.draftBubbleRadius
        color: Design.violet
        opacity: bubble.look.draftFillOpacity
    }
    TextEdit {
        id: words
        x: bubble.look.cardPadding
        y: bubble.look.answerSpacing
        width: bubble.width - (bubble.look.cardPadding + bubble.look.cardPadding)
        text: bubble.text
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        font: Design.body
        color: Design.primary
    }
}
