// A reply on its way, faded in the editor's violet, or sent, in the user's own green.
import QtQuick
import Vorn.Design

Item {
    id: root

    property string text
    property alias sent: look.sent

    SentBubbleLook {
        id: look
        width: root.width
        naturalTextWidth: measure.implicitWidth
        textHeight: words.height
    }

    implicitHeight: look.bubbleHeight

    Text { id: measure; visible: false; text: root.text; font: look.font; textFormat: Text.PlainText }

    Rectangle {
        anchors.right: parent.right
        width: look.bubbleWidth
        height: look.bubbleHeight
        radius: look.radius
        color: look.fill
        opacity: look.bubbleOpacity
        Accessible.role: Accessible.StaticText
        Accessible.name: root.text

        Text {
            id: words
            x: look.paddingX
            y: look.paddingY
            width: look.textWidth
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: look.font
            color: look.textColor
            Accessible.ignored: true
        }
    }
}
