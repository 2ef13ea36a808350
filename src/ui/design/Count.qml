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
    // Digits stand at the top of their cells: the baseline is the font's ascent.
    baselineOffset: metrics.ascent
    Accessible.role: Accessible.StaticText
    Accessible.name: Rules.countLabel(count.value, count.noun)

    FontMetrics {
        id: metrics
        font: count.font
    }
    TextMetrics {
        id: widest
        font: count.font
        text: Rules.widestDigit(count.font)
    }
    // Each digit stands in a cell as wide as the widest digit and rolls to its new value.
    Repeater {
        model: count.digits.length
        delegate: Item {
            id: cell
            required property int index
            readonly property int digit: Rules.digitAt(count.digits, cell.index)
            width: widest.advanceWidth
            height: widest.height
            clip: true
            Accessible.ignored: true
            Column {
                y: -cell.digit * cell.height
                Behavior on y {
                    NumberAnimation {
                        duration: Design.motionDuration("snappy", count.DesignEnvironment.reduceMotion)
                        easing: Design.motionEasing("snappy", count.DesignEnvironment.reduceMotion) // qmllint disable type unqualified
                    }
                }
                Repeater {
                    model: 10
                    delegate: Text {
                        required property int index
                        width: cell.width // qmllint disable unqualified
                        height: cell.height // qmllint disable unqualified
                        text: Rules.digitText(index)
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        font: count.font // qmllint disable unqualified
                        color: Design.tertiary
                    }
                }
            }
        }
    }
}
