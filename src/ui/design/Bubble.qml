import QtQuick
import QtQuick.Shapes
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// One short message as a chat bubble: theirs at the left, the assistant's and the user's own
// at the right, the sharp corner on the sender's side. The text can be selected.
Item {
    id: bubble

    property string text
    property string from: "theirs"
    property real maxWidth: 280
    property real fontSize: 14
    readonly property bool trailing: Rules.bubbleTrailing(bubble.from)

    implicitWidth: Math.min(message.implicitWidth + 28, bubble.maxWidth) + 48
    implicitHeight: message.height + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: Rules.bubbleLabel(bubble.from, bubble.text)

    Item {
        id: body
        width: Math.min(message.implicitWidth + 28, bubble.maxWidth, bubble.width - 48)
        height: message.height + 20
        x: Rules.pickNumber(bubble.trailing, bubble.width - body.width, 0)
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: Design.clear
                fillColor: Rules.bubbleFill(bubble.from)
                PathSvg { path: Rules.bubblePath(body.width, body.height, bubble.from) }
            }
        }
        TextEdit {
            id: message
            x: 14
            y: 10
            width: body.width - 28
            text: bubble.text
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: Design.systemFont(bubble.fontSize, "regular")
            color: Design.primary
            selectionColor: Design.violet
            Accessible.ignored: true
        }
        TextLineSpacing {
            item: message
            extra: 2
        }
    }
}
