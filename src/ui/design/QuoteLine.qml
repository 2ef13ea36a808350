// One quoted chat message as a small bubble: the user's own on the right, others' on the left.
import QtQuick
import QtQuick.Shapes
import Vorn.Design

Item {
    id: root

    property alias text: look.text
    property alias mine: look.mine
    property alias lineLimit: words.maximumLineCount

    QuoteLineLook {
        id: look
        available: root.width
        textWidth: words.implicitWidth
        textHeight: words.height
    }

    implicitHeight: look.bubbleHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: look.label

    Shape {
        x: look.bubbleX
        width: look.bubbleWidth
        height: look.bubbleHeight
        ShapePath {
            strokeWidth: 0
            strokeColor: look.fill
            fillColor: look.fill
            PathSvg { path: look.bubblePath }
        }
    }

    Text {
        id: words
        x: look.textX
        y: look.vertical
        width: look.textAreaWidth
        text: look.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: look.textColor
        font: look.font
    }
}
