import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The number beside a heading; takes no room below 1. Digits stand in cells as wide as the
// widest digit, and the spoken label names what is counted.
Row {
    id: count

    property int value: 0
    property string noun
    property font font: Design.count
    readonly property string digits: Rules.countText(count.value)

    visible: Rules.present(count.digits)
    Accessible.role: Accessible.StaticText
    Accessible.name: Rules.countLabel(count.value, count.noun)

    TextMetrics {
        id: widest
        font: count.font
        text: Rules.widestDigit(count.font)
    }
    Repeater {
        model: count.digits.length
        delegate: Text {
            required property int index
            width: widest.advanceWidth
            text: count.digits.charAt(index)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: count.font
            color: Design.tertiary
            Accessible.ignored: true
        }
    }
}
