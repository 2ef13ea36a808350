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
    readonly property bool shaded: Rules.drawsShaderEffects(bubble.GraphicsInfo.api)

    implicitWidth: Math.ceil(Math.min(message.implicitWidth + 28, bubble.maxWidth)) + 48
    implicitHeight: Math.ceil(message.height) + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: Rules.bubbleLabel(bubble.from, bubble.text)

    Item {
        id: body
        width: Math.ceil(Math.min(message.implicitWidth + 28, bubble.maxWidth, bubble.width - 48))
        height: Math.ceil(message.height) + 20
        x: Rules.pickNumber(bubble.trailing, bubble.width - body.width, 0)
        Shape {
            anchors.fill: parent
            visible: bubble.shaded
            ShapePath {
                strokeColor: Design.clear
                fillColor: Rules.bubbleFill(bubble.from)
                PathSvg { path: Rules.bubblePath(body.width, body.height, bubble.from) }
            }
        }
        // The software renderer draws a shape unclipped: there the same outline is made of
        // rounded rectangles, each clipped to the part of the body its corner lies in, split on
        // whole points (the body's size is whole) so the parts meet without a seam.
        Repeater {
            model: Rules.pickNumber(bubble.shaded, 0, 3)
            Item {
                id: part
                required property int index
                readonly property bool lowerHalf: Rules.same(part.index, 2)
                readonly property bool trailingSide: Rules.same(part.index, 1)
                x: Rules.pickNumber(part.trailingSide, Math.round(body.width / 2), 0)
                y: Rules.pickNumber(part.lowerHalf, Math.round(body.height / 2), 0)
                width: Rules.pickNumber(Rules.either(part.lowerHalf, part.trailingSide), body.width - part.x, Math.round(body.width / 2))
                height: Rules.pickNumber(part.lowerHalf, body.height - part.y, Math.round(body.height / 2))
                clip: true
                Rectangle {
                    x: -part.x
                    y: -part.y
                    width: body.width
                    height: body.height
                    radius: Rules.bubblePartRadius(part.index, bubble.from)
                    color: Rules.bubbleFill(bubble.from)
                }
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
