// The zoomed card of one loop: its title and person, the subtitle block, the bundle's parts,
// the message stage with the reply, the slot picker and booking line, the send status, the
// action row or the later menu, and the detail lines; or the short gone card.
import QtQuick
import Vorn.Design
import Vorn.Bridge
import Vorn.History
import Vorn.Items
import Vorn.Reminders
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable type deferred-property-id unqualified

Item {
    id: view

    required property ItemCardViewModel card
    // The proposal card of a booking, made by the host for `card.proposalID`; none: not shown.
    property Component bookingCard
    // The tour's board: the card marks itself, its stage, reply, main lead and More group.
    property GuideBoard guideBoard: null
    readonly property var metrics: view.card.metrics
    readonly property var words: view.card.words
    readonly property var staged: view.card.stage
    readonly property var lines: view.card.subtitle
    readonly property var sendStatus: view.card.status
    readonly property var booking: view.card.bookingLine
    readonly property var quietButton: view.card.quiet
    readonly property int motionDuration: Design.motionDuration(view.metrics.snappy, DesignEnvironment.reduceMotion)
    readonly property var motionEasing: Design.motionEasing(view.metrics.snappy, DesignEnvironment.reduceMotion)

    implicitWidth: view.metrics.width
    implicitHeight: zoom.implicitHeight
    Accessible.ignored: true

    ItemCardKeys {
        item: view
        card: view.card
    }
    // The card opens with the focus on itself, a dialog named by its title: its keys still
    // reach the view around it.
    FocusRequest {
        item: zoom
        enabled: Rules.not_(view.card.draftFocused)
    }
    EscapeHandler {
        item: view
        focused: true
        offered: view.card.draftFocused
        onEscaped: view.card.escape()
    }

    ZoomCard {
        id: zoom
        activeFocusOnTab: true
        objectName: "card"
        GuideMark.target: GuideTargets.card
        GuideMark.when: true
        GuideMark.board: view.guideBoard
        width: view.width
        title: view.card.title
        personName: view.card.personName
        personPhoto: view.card.personPhoto
        offersClose: true
        subtitle: Rules.pickComponent(view.card.gone, noSubtitle, subtitleBlock)
        onClose: view.card.close()

        Loader {
            width: parent.width
            active: view.card.gone
            visible: view.card.gone
            sourceComponent: EmptyState {
                objectName: "goneCard"
                height: view.metrics.goneHeight
                title: view.words.goneTitle
                message: view.words.goneMessage
            }
        }

        // The parts' room reaches down to the mark at their foot, which slides with them: the
        // card's edge goes with its parts. What lies past the edge (a part fading in at its place
        // while the card grows) is cut there; the cut leaves the card's padding round the parts
        // for focus rings and shadows.
        Item {
            id: partsRoom
            width: parent.width
            height: partsFoot.y - view.metrics.contentSpacing
            visible: Rules.not_(view.card.gone)

            Item {
                x: -view.metrics.cardPadding
                y: -view.metrics.cardPadding
                width: zoom.width
                height: partsRoom.height + view.metrics.cardPadding + view.metrics.cardPadding
                clip: true

                CardParts {
                    card: view.card
                    x: view.metrics.cardPadding
                    y: view.metrics.cardPadding
                    width: partsRoom.width
                    spacing: view.metrics.contentSpacing

                    Loader {
                        width: parent.width
                        active: view.card.hasBundle
                        visible: view.card.hasBundle
                        sourceComponent: BundleParts {
                            card: view.card
                        }
                    }

                    CardParts {
                        objectName: "conversation"
                        card: view.card
                        width: parent.width
                        spacing: view.metrics.stageSpacing

                        // The stage's room, less the mark under it and the spacing before the
                        // mark: the stage reaches down to the mark, which slides with the parts
                        // below, so the stage grows and shrinks with them and none lies over it.
                        Item {
                            width: parent.width
                            height: stage.implicitHeight - view.metrics.stageSpacing - stageFoot.height
                            visible: view.card.showsStage

                            MessageStage {
                                id: stage
                                objectName: "stage"
                                // qmllint disable type
                                GuideMark.target: GuideTargets.cardStage
                                GuideMark.when: true
                                GuideMark.board: view.guideBoard
                                // qmllint enable type
                                width: parent.width
                                height: stageFoot.y + stageFoot.height
                                // What it shows is cut at its edge while it grows or shrinks.
                                clip: true
                                hasMessage: view.card.hasMessage
                                history: historyLoader.item as Item
                                showsAll: view.card.showsSource
                                onToggled: view.card.showsSource = stage.showsAll
                                replying: view.card.replying
                                gist.text: view.staged.text
                                gist.mine: view.staged.mine
                                gist.name: view.staged.name
                                gist.faceName: view.staged.faceName
                                gist.photo: view.staged.photo
                                gist.time: view.staged.time
                                gist.group: view.staged.group
                                gist.inGroup: view.staged.inGroup
                                gist.groupPhoto: view.staged.groupPhoto
                                gist.offersFace: view.card.offersFace
                                gist.onFaceClicked: view.card.openFace()

                                Loader {
                                    id: historyLoader
                                    visible: false
                                    active: view.card.hasHistory
                                    sourceComponent: ItemHistoryView {
                                        history: view.card.history
                                        width: stage.width
                                    }
                                }

                                ItemCardReply {
                                    // qmllint disable type
                                    GuideMark.target: GuideTargets.cardReply
                                    GuideMark.when: true
                                    GuideMark.board: view.guideBoard
                                    // qmllint enable type
                                    width: parent.width
                                    visible: view.card.replying
                                    card: view.card
                                }
                            }
                        }
                        // The stage's foot.
                        Item {
                            id: stageFoot
                            width: 1
                            height: 1
                            visible: view.card.showsStage
                        }

                        Column {
                            objectName: "slotPicker"
                            width: parent.width
                            visible: view.card.showsSlotPicker
                            spacing: view.metrics.pickerSpacing
                            add: Transition {
                                NumberAnimation { properties: "opacity"; from: 0; to: 1; duration: view.motionDuration; easing: view.motionEasing } // qmllint disable type
                            }

                            Text {
                                text: view.words.slotsHeading
                                textFormat: Text.PlainText
                                font: Design.footnote
                                color: Design.tertiary
                            }
                            StatusLine {
                                width: parent.width
                                visible: Rules.sameText(view.card.slotsState, view.metrics.loadingState)
                                text: view.words.findingTimes
                                mood: view.metrics.thinking
                            }
                            Row {
                                objectName: "noSlots"
                                height: Math.max(view.metrics.noSlotsHeight, noSlotsButton.implicitHeight)
                                visible: Rules.either(Rules.sameText(view.card.slotsState, view.metrics.failedState),
                                                      Rules.sameText(view.card.slotsState, view.metrics.emptyState))
                                spacing: view.metrics.rowSpacing
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: view.card.noSlotsText
                                    textFormat: Text.PlainText
                                    font: Design.callout
                                    color: Design.secondary
                                }
                                VornButton {
                                    id: noSlotsButton
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: view.card.offersNoSlotsButton
                                    title: view.card.noSlotsButton
                                    variant: view.metrics.quiet
                                    tone: view.metrics.primary
                                    onClicked: view.card.noSlotsPressed()
                                }
                            }
                            // One choice: the chosen chip (else the first) is its one stop, the arrows move it.
                            ItemFlow {
                                id: chipChoice
                                objectName: "chips"
                                width: parent.width
                                Accessible.role: Accessible.Grouping
                                Accessible.name: view.words.slotsHeading
                                visible: Rules.sameText(view.card.slotsState, view.metrics.loadedState)
                                spacing: view.metrics.chipSpacing
                                lineSpacing: view.metrics.chipSpacing
                                ArrowSteps {
                                    id: chipSteps
                                    item: chipChoice
                                    current: view.card.chosenChip
                                    count: view.card.chipCount
                                    onStepped: view.card.chooseSlot(chipSteps.chosenIndex)
                                }
                                // Over the count, so a pick keeps the chips and their lit change eases.
                                Repeater {
                                    model: view.card.chipCount
                                    SlotChip {
                                        id: slotChip
                                        required property int index
                                        card: view.card
                                        words: view.card.chips[index].words
                                        chosen: view.card.chips[index].chosen
                                        focusPolicy: Rules.pickNumber(Rules.either(slotChip.activeFocus, view.card.chips[slotChip.index].isStop), Qt.TabFocus, Qt.NoFocus) // qmllint disable type
                                        onChose: view.card.chooseSlot(index)
                                    }
                                }
                            }
                        }

                        Loader {
                            width: parent.width
                            active: view.card.hasProposal
                            visible: view.card.hasProposal
                            sourceComponent: view.bookingCard
                        }

                        StatusLine {
                            objectName: "bookingLine"
                            width: parent.width
                            visible: view.booking.shown
                            text: view.booking.text
                            mood: view.booking.mood
                            offersFix: view.booking.tryAgain
                            fixTitle: view.words.tryAgain
                            onFix: view.card.prepareBooking()
                        }
                    }

                    SentOnWhatsApp {
                        objectName: "sentLine"
                        width: parent.width
                        visible: view.sendStatus.showsSent
                        sentState: view.sendStatus.sentState
                    }
                    StatusLine {
                        objectName: "statusLine"
                        width: parent.width
                        visible: view.sendStatus.showsLine
                        text: view.sendStatus.text
                        mood: view.metrics.concerned
                        offersFix: view.sendStatus.tryAgain
                        fixTitle: view.words.tryAgain
                        onFix: view.card.retry()
                    }

                    Item {
                        objectName: "actionRow"
                        width: parent.width
                        height: Math.max(leading.implicitHeight, trailing.implicitHeight)
                        visible: view.card.showsActionRow
                        Row {
                            id: leading
                            // qmllint disable type
                            GuideMark.target: GuideTargets.cardMore
                            GuideMark.when: true
                            GuideMark.board: view.guideBoard
                            // qmllint enable type
                            x: view.metrics.moreInset
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: view.metrics.rowSpacing
                            MoreMenu {
                                objectName: "more"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: view.card.showsMore
                                enabled: view.card.idle
                                items: view.card.menu
                                tooltip: view.words.more
                                accessibilityLabel: view.words.moreActions
                                onChosen: (id) => view.card.more(id)
                            }
                            VornButton {
                                objectName: "report"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: view.card.showsReport
                                enabled: view.card.idle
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
                                objectName: "quiet"
                                visible: view.card.hasQuiet
                                enabled: view.quietButton.enabled
                                title: view.quietButton.title
                                systemImage: view.quietButton.symbol
                                variant: view.metrics.quiet
                                tone: view.metrics.secondary
                                onClicked: view.card.pressQuiet()
                            }
                            Repeater {
                                model: view.card.leads
                                VornButton {
                                    required property var modelData
                                    objectName: modelData.title
                                    // qmllint disable type
                                    GuideMark.target: GuideTargets.cardMove
                                    GuideMark.when: modelData.primary
                                    GuideMark.board: view.guideBoard
                                    // qmllint enable type
                                    title: modelData.title
                                    systemImage: modelData.symbol
                                    variant: modelData.variant
                                    meaning: modelData.meaning
                                    tone: modelData.tone
                                    enabled: modelData.enabled
                                    onClicked: view.card.lead(modelData.index)
                                }
                            }
                        }
                    }

                    Loader {
                        width: parent.width
                        active: view.card.showsLater
                        visible: view.card.showsLater
                        sourceComponent: LaterMenu {
                            later: view.card.later
                        }
                    }

                    Column {
                        objectName: "detailLines"
                        width: parent.width
                        visible: view.card.showsDetails
                        spacing: view.metrics.lineSpacing
                        Repeater {
                            model: view.card.detailLines
                            Row {
                                required property var modelData
                                spacing: view.metrics.lineSpacing
                                Symbol {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: modelData.symbol
                                    size: view.metrics.detailSymbolSize
                                    weight: view.metrics.medium
                                    color: Design.tertiary
                                    Accessible.ignored: true
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    font: Design.callout
                                    color: Design.secondary
                                }
                            }
                        }
                    }

                    // The parts' foot.
                    Item {
                        id: partsFoot
                        width: 1
                        height: 1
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
        id: subtitleBlock
        Column {
            spacing: view.metrics.subtitleSpacing
            Accessible.role: Accessible.StaticText
            Accessible.name: view.lines.label
            Row {
                objectName: "dueLine"
                visible: view.lines.dueLine
                spacing: view.metrics.lineSpacing
                Text {
                    text: view.words.due
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Rules.inkOr(view.lines.whenMeaning, Design.secondary)
                    Accessible.ignored: true
                }
                WhenText {
                    date: view.lines.when
                    style: view.lines.whenStyle
                    meaning: view.lines.whenMeaning
                    Accessible.ignored: true
                }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.lines.flagOnDue
                    name: view.metrics.flagSymbol
                    size: view.metrics.flagSize
                    weight: view.metrics.semibold
                    color: Design.amber
                    Accessible.name: view.lines.flagWords
                    HoverHandler { id: flagOnDueHover }
                    TooltipTip {
                        item: parent
                        text: view.lines.flagWords
                        hovering: flagOnDueHover.hovered
                    }
                }
                Item {
                    width: view.metrics.placeInset
                    height: 1
                    visible: view.lines.placeOnDue
                }
                NumberPlaceLine {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.lines.placeOnDue
                    name: view.lines.placeName
                    number: view.lines.placeNumber
                    tint: view.lines.placeTint
                }
            }
            Row {
                objectName: "noteLine"
                spacing: view.metrics.lineSpacing
                Text {
                    width: Math.min(implicitWidth, zoom.width)
                    text: view.lines.note
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: view.metrics.noteLines
                    elide: Text.ElideRight
                    font: Design.callout
                    color: Design.secondary
                    Accessible.ignored: true
                }
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.lines.flagOnNote
                    name: view.metrics.flagSymbol
                    size: view.metrics.flagSize
                    weight: view.metrics.semibold
                    color: Design.amber
                    Accessible.name: view.lines.flagWords
                    HoverHandler { id: flagOnNoteHover }
                    TooltipTip {
                        item: parent
                        text: view.lines.flagWords
                        hovering: flagOnNoteHover.hovered
                    }
                }
                Item {
                    width: view.metrics.placeInset
                    height: 1
                    visible: view.lines.placeOnNote
                }
                NumberPlaceLine {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: view.lines.placeOnNote
                    name: view.lines.placeName
                    number: view.lines.placeNumber
                    tint: view.lines.placeTint
                }
            }
            Text {
                width: zoom.width
                visible: view.lines.hasContext
                text: view.lines.context
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: view.metrics.contextLines
                elide: Text.ElideRight
                font: Design.callout
                color: Design.tertiary
                Accessible.ignored: true
            }
        }
    }
}
