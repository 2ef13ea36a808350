// A step's error sentence: secondary, centred, at most 360 points wide, `gap` points under what
// is above it. It comes in and leaves with the appear transition (a plain fade under reduce
// motion); gone, it takes no room. The view model keeps the last sentence in `text` while it fades.
import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Item {
    id: line

    property bool shown: false
    property string text
    property real gap: 0

    width: sentence.width
    height: (line.gap + sentence.height) * Number(line.shown)

    VornTransition {
        objectName: "errorTransition"
        y: line.gap
        shown: line.shown
        kind: "appear"
        motion: "snappy"
        Text {
            id: sentence
            objectName: "errorSentence"
            text: line.text
            width: Math.min(sentence.implicitWidth, 360)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Design.callout
            color: Design.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: sentence.text
        }
    }
}
