import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A line of text whose digits roll when the text changes: each digit stands in a cell as wide
// as the widest digit and rolls to its new value the way a count going up does, on the snappy
// preset; under reduce motion the digits change where they stand. Other characters are plain
// text between the cells.
//   RollingDigits { text: "12 so far"; font: Design.caption; color: Design.tertiary }
Row {
    id: rolling

    property string text
    property font font: Design.callout
    property color color: Design.primary
    readonly property var cells: Rules.rollingCells(rolling.text)

    baselineOffset: metrics.ascent
    Accessible.role: Accessible.StaticText
    Accessible.name: rolling.text

    FontMetrics {
        id: metrics
        font: rolling.font
    }
    TextMetrics {
        id: widest
        font: rolling.font
        text: Rules.widestDigit(rolling.font)
    }
    Repeater {
        model: rolling.cells.length
        delegate: Item {
            id: cell
            required property int index
            readonly property var at: Rules.rollingCell(rolling.cells, cell.index)
            readonly property bool isDigit: cell.at.isDigit
            objectName: "rollingCell"
            width: Rules.pickNumber(cell.isDigit, widest.advanceWidth, run.implicitWidth)
            height: metrics.height
            clip: true
            Accessible.ignored: true
            Text {
                id: run
                visible: Rules.not_(cell.isDigit)
                textFormat: Text.PlainText
                font: rolling.font
                color: rolling.color
                text: cell.at.glyph
            }
            Column {
                visible: cell.isDigit
                y: -cell.at.digit * cell.height
                Behavior on y {
                    enabled: Rules.not_(rolling.DesignEnvironment.reduceMotion)
                    NumberAnimation {
                        duration: Design.motionDuration("snappy", false)
                        easing: Design.motionEasing("snappy", false) // qmllint disable type unqualified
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
                        font: rolling.font // qmllint disable unqualified
                        color: rolling.color // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
