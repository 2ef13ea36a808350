// One fact line of a proposal card: its symbol (or a calendar's dot), a leading word, the times
// and the words, which wrap.
import QtQuick
import Vorn.Design
import Vorn.Proposals
// Inline components reach the row by its id, which the Qt 6.4 linter reports as unqualified.
// qmllint disable unqualified

Row {
    id: line

    required property ProposalsViewModel proposals
    required property var row

    readonly property var metrics: line.proposals.metrics

    spacing: line.metrics.rowSpacing

    Item {
        id: lead
        width: line.metrics.rowSymbolWidth
        height: words.implicitHeight
        Symbol {
            anchors.centerIn: parent
            visible: line.row.hasSymbol
            name: line.row.symbol
            size: line.metrics.rowSymbolSize
            weight: "medium"
            color: Design.tertiary
        }
        Rectangle {
            anchors.centerIn: parent
            visible: line.row.isPlace
            width: line.metrics.placeDotSize
            height: line.metrics.placeDotSize
            radius: line.metrics.placeDotRadius
            color: line.row.dot
            Accessible.ignored: true
        }
    }
    // The times, made only for a row that has them.
    Loader {
        visible: line.row.hasTimes
        active: line.row.hasTimes
        sourceComponent: Component {
            Row {
                spacing: line.metrics.rowSpacing
                Text {
                    visible: line.row.hasLead
                    text: line.row.lead
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                }
                WhenText {
                    visible: line.row.hasDay
                    date: line.row.day
                    style: "day"
                    font: Design.bodyEmphasis
                    color: Design.primary
                }
                Text {
                    visible: line.row.hasDay
                    text: line.proposals.dayTimeSeparator
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.tertiary
                }
                WhenText {
                    visible: line.row.hasAt
                    date: line.row.at
                    style: line.row.atStyle
                    font: Design.callout
                    color: Design.primary
                }
                Text {
                    visible: line.row.hasUntil
                    text: line.proposals.toWord
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                }
                WhenText {
                    visible: line.row.hasUntil
                    date: line.row.until
                    style: "time"
                    font: Design.callout
                    color: Design.primary
                }
            }
        }
    }
    Text {
        id: words
        width: line.width - lead.width - line.spacing
        visible: line.row.hasText
        text: line.row.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Design.callout
        color: Design.secondary
    }
}
