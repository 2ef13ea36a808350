// One phase of the QR link screen on a pane: the code area beside the title, the status line,
// the three steps and the buttons. Owns no state.
import QtQuick
import Vorn.Design
import Vorn.Linking

Rectangle {
    id: pane

    required property QRLinkViewModel content
    readonly property string phaseKey: pane.content.phaseKey

    onPhaseKeyChanged: mark.bounce()

    implicitHeight: row.implicitHeight + 2 * row.inset
    radius: 16
    color: Design.paneFill
    Accessible.role: Accessible.Grouping

    Row {
        id: row

        readonly property real inset: 16

        x: row.inset
        y: row.inset
        width: pane.width - 2 * row.inset
        spacing: 20

        Item {
            id: codeArea
            anchors.verticalCenter: parent.verticalCenter
            width: 156
            height: 156

            VornTransition {
                anchors.centerIn: parent
                shown: pane.content.showsImage
                motion: pane.content.phaseMotion
                QRCodeImage {
                    payload: pane.content.payload
                    veiled: pane.content.veiled
                    size: codeArea.width
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: pane.content.showsBox
                radius: 16
                color: Design.hoverFill
            }
            Column {
                anchors.centerIn: parent
                spacing: pane.content.badgeSpacing

                Zuduvi {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: pane.content.showsMascot
                    size: 28
                    mood: "thinking"
                }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: pane.content.showsDots
                    width: dots.implicitWidth
                    height: 28
                    WaitingDots {
                        id: dots
                        anchors.centerIn: parent
                        meaning: "vorn"
                        dotSize: 5
                    }
                }
                Symbol {
                    id: mark
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: pane.content.showsSymbol
                    name: pane.content.symbol
                    size: pane.content.symbolSize
                    weight: pane.content.symbolWeight
                    color: Rules.pickColor(pane.content.symbolGreen, Design.green,
                                           Rules.pickColor(pane.content.symbolSecondary, Design.secondary, Design.tertiary))
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: pane.content.showsPlainBadge
                    text: pane.content.badge
                    font: Design.caption
                    color: Design.tertiary
                    textFormat: Text.PlainText
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: pane.content.badgeEmphasis
                    text: pane.content.badge
                    font: Design.captionEmphasis
                    color: Rules.pickColor(pane.content.badgeGreen, Design.green, Design.primary)
                    textFormat: Text.PlainText
                }
            }
        }

        Column {
            id: words
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - codeArea.width - row.spacing
            spacing: 8

            // The rolling countdown stands on one line; where that line would not fit, the
            // status line wraps as every other phase's does.
            readonly property bool rolls: Rules.both(pane.content.countsDown,
                                                     Rules.atLeast(words.width, countdown.implicitWidth))

            Text {
                width: parent.width
                visible: pane.content.showsTitle
                text: pane.content.title
                font: Design.headline
                color: Design.primary
                textFormat: Text.PlainText
                Accessible.role: Accessible.Heading
                Accessible.name: pane.content.title
            }
            Text {
                width: parent.width
                objectName: "statusLine"
                visible: Rules.not_(words.rolls)
                text: pane.content.statusLine
                font: Design.callout
                color: Design.secondary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            // The countdown's digits roll from one second to the next.
            RollingDigits {
                id: countdown
                objectName: "countdown"
                visible: words.rolls
                text: pane.content.statusLine
                font: Design.callout
                color: Design.secondary
            }
            Column {
                width: parent.width
                visible: pane.content.showsSteps
                topPadding: 2
                spacing: 5

                Repeater {
                    model: pane.content.steps
                    delegate: Row {
                        id: step
                        required property var modelData
                        width: parent.width
                        spacing: 7
                        Text {
                            id: number
                            text: step.modelData.number
                            font: Design.count
                            color: Design.tertiary
                            textFormat: Text.PlainText
                        }
                        RichWords {
                            width: step.width - number.width - step.spacing
                            runs: step.modelData.runs
                        }
                    }
                }
            }
            Row {
                topPadding: 2
                spacing: 4

                VornButton {
                    objectName: "refreshButton"
                    visible: pane.content.showsRefresh
                    variant: "quiet"
                    tone: "primary"
                    title: pane.content.refreshTitle
                    systemImage: pane.content.refreshSymbol
                    transform: Translate { x: pane.content.refreshInset }
                    onClicked: pane.content.refresh()
                }
                VornButton {
                    objectName: "notNowButton"
                    visible: pane.content.showsNotNow
                    variant: "quiet"
                    tone: "secondary"
                    title: pane.content.notNowTitle
                    transform: Translate { x: pane.content.notNowInset }
                    onClicked: pane.content.notNow()
                }
            }
        }
    }
}
