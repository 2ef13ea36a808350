import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// "On" and a number's name; the phone number shows on hover.
Row {
    id: line

    property string name
    property string number
    property int tint: 0

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: Rules.numberPlaceLabel(line.name, line.number)

    HoverHandler {
        id: hover
    }
    Rectangle {
        y: place.baselineOffset - 4 - 3
        width: 6
        height: 6
        radius: 3
        color: Rules.numberTint(line.tint)
    }
    Text {
        id: place
        text: Rules.numberPlaceText(line.name)
        textFormat: Text.PlainText
        font: Design.callout
        color: Design.secondary
        Accessible.ignored: true
    }
    VornTransition {
        shown: Rules.both(hover.hovered, Rules.present(line.number))
        kind: "slide"
        motion: "quick"
        Text {
            text: Rules.numberPlaceRevealed(line.number)
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.tertiary
            Accessible.ignored: true
        }
    }
}
