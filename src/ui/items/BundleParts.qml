// A bundle's parts as a checklist at the top of its card: open parts first with their done
// check, then the done ones struck through.
import QtQuick
import Vorn.Design
import Vorn.Items
import Vorn.Loops
// The Qt 6.4 linter does not resolve ids reached from a delegate.
// qmllint disable unqualified

Rectangle {
    id: checklist

    required property ItemCardViewModel card
    readonly property var metrics: checklist.card.metrics
    readonly property int motionDuration: Design.motionDuration(checklist.metrics.snappy, DesignEnvironment.reduceMotion)
    readonly property var motionEasing: Design.motionEasing(checklist.metrics.snappy, DesignEnvironment.reduceMotion)

    implicitHeight: rows.implicitHeight + checklist.metrics.partsInsetY + checklist.metrics.partsInsetY
    radius: checklist.metrics.partsRadius
    color: Design.paneFill
    Accessible.role: Accessible.List
    Accessible.name: checklist.card.partsLabel

    Column {
        id: rows
        x: checklist.metrics.partsInsetX
        y: checklist.metrics.partsInsetY
        width: checklist.width - checklist.metrics.partsInsetX - checklist.metrics.partsInsetX
        spacing: checklist.metrics.partsSpacing
        // A ticked part moves to the done group on the snappy spring.
        move: Transition {
            NumberAnimation { properties: "y"; duration: checklist.motionDuration; easing: checklist.motionEasing } // qmllint disable type
        }

        Repeater {
            model: checklist.card.parts
            Row {
                id: part
                required property var modelData
                width: rows.width
                spacing: checklist.metrics.partRowSpacing

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: checklist.metrics.checkSize
                    height: checklist.metrics.checkSize
                    visible: Rules.either(part.modelData.done, part.modelData.tickable)
                    Symbol {
                        anchors.centerIn: parent
                        visible: part.modelData.done
                        name: checklist.metrics.checkSymbol
                        size: checklist.metrics.checkSymbolSize
                        weight: checklist.metrics.semibold
                        color: Design.green
                        Accessible.ignored: true
                    }
                    DoneCheck {
                        anchors.centerIn: parent
                        visible: Rules.both(part.modelData.open, part.modelData.tickable)
                        size: checklist.metrics.checkSize
                        label: part.modelData.checkLabel
                        onActivated: checklist.card.tick(part.modelData.id)
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: rows.width - checklist.metrics.checkSize - checklist.metrics.partRowSpacing
                    spacing: checklist.metrics.partTextSpacing
                    Text {
                        width: parent.width
                        text: part.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Design.body.family
                        font.pointSize: Design.body.pointSize
                        font.strikeout: part.modelData.done
                        color: Rules.pickColor(part.modelData.done, Design.tertiary, Design.primary)
                    }
                    Text {
                        width: parent.width
                        visible: part.modelData.hasStatus
                        text: part.modelData.statusLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Design.callout
                        color: Design.secondary
                    }
                }
            }
        }
    }
}
