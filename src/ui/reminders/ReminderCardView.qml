// The zoomed card of one reminder: its title and when block, the message it came from, and
// under it the actions row, the later menu, the compose bar or the edit form.
import QtQuick
import Vorn.Design
import Vorn.History
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

Item {
    id: view

    required property ReminderCardViewModel card
    readonly property var metrics: view.card.metrics
    readonly property var words: view.card.words
    readonly property var staged: view.card.stage

    implicitWidth: view.metrics.width
    implicitHeight: zoom.implicitHeight

    EscapeHandler {
        item: view
        focused: true
        offered: view.card.escapeOffered
        onEscaped: view.card.escape()
    }
    // The card opens with the focus on itself, a dialog named by its title: its keys still
    // reach the view around it.
    FocusRequest {
        item: zoom
        enabled: view.card.takesFocus
    }
    ReminderCardKeys {
        item: view
        card: view.card
    }

    ZoomCard {
        id: zoom
        activeFocusOnTab: true
        width: view.width
        title: view.card.title
        offersClose: true
        subtitle: Rules.pickComponent(view.card.loaded, whenBlock, noSubtitle)
        onClose: view.card.close()

        Loader {
            width: parent.width
            active: view.card.showsEmpty
            visible: view.card.showsEmpty
            sourceComponent: EmptyState {
                height: view.metrics.emptyHeight
                title: view.card.emptyTitle
                message: view.card.emptyMessage
                systemImage: view.card.emptySymbol
            }
        }
        Column {
            id: body
            width: parent.width
            visible: view.card.loaded
            spacing: view.metrics.bodySpacing

            MessageStage {
                id: stage
                objectName: "stage"
                width: parent.width
                visible: view.card.showsStage
                hasMessage: view.card.hasMessage
                history: historyLoader.item as Item
                showsAll: view.card.showsSource
                onToggled: view.card.showSource(stage.showsAll)
                replying: view.card.composing
                gist.text: view.staged.text
                gist.mine: view.staged.mine
                gist.name: view.staged.name
                gist.faceName: view.staged.faceName
                gist.photo: view.staged.photo
                gist.time: view.staged.time
                gist.offersFace: view.card.offersFace
                gist.onFaceClicked: view.card.openFace()

                // The chat's history, placed by the stage into its own slot.
                Loader {
                    id: historyLoader
                    visible: false
                    active: view.card.hasHistory
                    sourceComponent: ItemHistoryView {
                        history: view.card.history
                        width: stage.width
                    }
                }

                VornTransition {
                    id: replyIn
                    width: parent.width
                    shown: view.card.composing
                    visible: view.card.composing
                    Loader {
                        width: replyIn.width
                        active: view.card.composing
                        sourceComponent: ReminderReply {
                            width: replyIn.width
                            card: view.card
                        }
                    }
                }
            }

            VornTransition {
                objectName: "trayActions"
                shown: view.card.showsActions
                visible: view.card.showsActions
                Item {
                    objectName: "actionsRow"
                    width: body.width
                    height: trailing.implicitHeight
                    visible: view.card.showsActions
                    enabled: view.card.idle
                    Row {
                        x: view.metrics.moreInset
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: view.metrics.rowSpacing
                        MoreMenu {
                            objectName: "more"
                            anchors.verticalCenter: parent.verticalCenter
                            items: view.card.moreItems
                            tooltip: view.words.more
                            accessibilityLabel: view.words.moreActions
                            onChosen: (id) => view.card.more(id)
                        }
                        VornButton {
                            anchors.verticalCenter: parent.verticalCenter
                            title: view.words.report
                            systemImage: view.metrics.reportSymbol
                            variant: view.metrics.icon
                            diameter: view.metrics.reportDiameter
                            onClicked: view.card.report()
                        }
                    }
                    Row {
                        id: trailing
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: view.metrics.rowSpacing
                        VornButton {
                            objectName: "later"
                            title: view.words.later
                            variant: view.metrics.quiet
                            tone: view.metrics.secondary
                            onClicked: view.card.showLater()
                        }
                        Repeater {
                            model: view.card.leads
                            VornButton {
                                required property var modelData
                                objectName: modelData.title
                                title: modelData.title
                                systemImage: modelData.symbol
                                variant: modelData.variant
                                meaning: modelData.meaning
                                tone: modelData.tone
                                Accessible.name: modelData.label
                                onClicked: view.card.lead(modelData.index)
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "closedActionsRow"
                width: parent.width
                height: reopen.implicitHeight
                visible: view.card.showsClosedActions
                enabled: view.card.idle
                VornButton {
                    id: reopen
                    objectName: "reopen"
                    anchors.right: parent.right
                    title: view.words.reopen
                    systemImage: view.metrics.reopenSymbol
                    variant: view.metrics.quiet
                    tone: view.metrics.primary
                    onClicked: view.card.reopen()
                }
            }

            // The tray under the stage follows the mode: each step comes in with the appear
            // transition on the snappy preset.
            VornTransition {
                objectName: "trayLater"
                shown: view.card.showsLater
                visible: view.card.showsLater
                Loader {
                    width: body.width
                    active: view.card.showsLater
                    sourceComponent: LaterMenu {
                        width: body.width
                        later: view.card.later
                    }
                }
            }
            VornTransition {
                objectName: "trayCompose"
                shown: view.card.showsCompose
                visible: view.card.showsCompose
                Loader {
                    width: body.width
                    active: view.card.showsCompose
                    sourceComponent: ReminderCompose {
                        width: body.width
                        card: view.card
                    }
                }
            }
            VornTransition {
                objectName: "trayEdit"
                shown: view.card.showsEdit
                visible: view.card.showsEdit
                Loader {
                    width: body.width
                    active: view.card.showsEdit
                    sourceComponent: ReminderEditForm {
                        width: body.width
                        card: view.card
                    }
                }
            }
        }
    }

    Component {
        id: noSubtitle
        Item {}
    }
    Component {
        id: whenBlock
        Column {
            spacing: view.metrics.whenSpacing
            Accessible.role: Accessible.StaticText
            Accessible.name: view.card.whenLabel
            Row {
                spacing: view.metrics.whenLineSpacing
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.card.whenSymbol
                    size: view.metrics.whenSymbolSize
                    weight: view.metrics.medium
                    color: view.card.whenIconColor
                    Accessible.ignored: true
                }
                Text {
                    visible: view.card.showsNote
                    text: view.card.note
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.green
                    Accessible.ignored: true
                }
                Text {
                    visible: view.card.showsMissedWords
                    text: view.card.missedWords
                    textFormat: Text.PlainText
                    font.family: Design.callout.family
                    font.pointSize: Design.callout.pointSize
                    font.weight: Font.Medium
                    color: Design.amber
                    Accessible.ignored: true
                }
                WhenText {
                    visible: view.card.showsWhenTime
                    date: view.card.whenTime
                    style: view.card.whenStyle
                    meaning: view.card.whenMeaning
                    Accessible.ignored: true
                }
            }
            Text {
                width: parent.width
                text: view.card.secondLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: view.metrics.secondLineMax
                elide: Text.ElideRight
                font: Design.callout
                color: Design.secondary
                Accessible.ignored: true
            }
        }
    }
}
