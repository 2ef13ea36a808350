// One turn: the question in a bubble (with its stamp while hovered), then the answer's
// sections in their fixed order: steps, answer, footer, meetings, loop cards, reminders,
// memory note, drafts, person choice, changes and the failure line.
import QtQuick
import Vorn.Design
import Vorn.History
import Vorn.Proposals
import Vorn.Items
import Vorn.Conversation
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

Column {
    id: view

    required property TurnViewModel turn
    readonly property var look: view.turn.look
    readonly property var words: view.turn.words

    spacing: view.look.sectionSpacing
    opacity: view.turn.opacity
    Accessible.role: Accessible.Grouping
    Accessible.description: view.turn.hint
    Behavior on opacity { NumberAnimation { duration: view.look.hoverDuration; easing.type: Easing.OutQuad } }

    HoverHandler {
        id: hover
        onHoveredChanged: view.turn.hovering = hover.hovered
    }

    Item {
        width: view.width
        height: bubble.height
        Bubble {
            id: bubble
            anchors.right: parent.right
            text: view.turn.question
            from: view.words.yours
            maxWidth: view.look.bubbleWidth
            fontSize: view.look.questionSize
        }
        Text {
            objectName: "stamp"
            anchors.right: bubble.right
            anchors.bottom: bubble.top
            anchors.bottomMargin: view.look.stampLift - implicitHeight
            text: view.turn.stamp
            textFormat: Text.PlainText
            font: view.look.stampFont
            color: Design.tertiary
            opacity: view.turn.hoverShare
            Accessible.ignored: true
            Behavior on opacity {
                NumberAnimation {
                    duration: Design.motionDuration(view.words.quick, view.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(view.words.quick, view.DesignEnvironment.reduceMotion)
                }
            }
        }
    }

    StepsView {
        width: view.width
        turn: view.turn
        visible: view.turn.showsSteps
    }

    WorkingLine {
        objectName: "working"
        visible: view.turn.showsWorking
        text: view.turn.answerLine
        font: view.look.workingFont
        color: Design.tertiary
        size: view.look.loaderSize
    }

    VoiceText {
        objectName: "schedule"
        width: view.width
        visible: view.turn.showsSchedule
        text: view.turn.answerLine
        size: view.words.plain
    }

    Row {
        spacing: view.look.rowSpacing
        visible: view.turn.showsAnswerLine
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: view.turn.answerLine
            textFormat: Text.PlainText
            font: Design.callout
            color: Design.tertiary
        }
        VornButton {
            visible: view.turn.canEditRequest
            title: view.words.editRequest
            systemImage: view.words.editSymbol
            variant: view.words.quiet
            tone: view.words.secondary
            onClicked: view.turn.editRequest()
        }
    }

    // Its words are told to a screen reader once, as the answer completes or stops.
    AccessibleArrival {
        width: view.width
        height: answerColumn.height
        visible: view.turn.showsText
        arrived: Rules.not_(view.turn.answering)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: answerWords.plainText
        Column {
            id: answerColumn
            width: view.width
            spacing: view.look.answerSpacing
            RichWords {
                id: answerWords
                objectName: "answer"
                width: parent.width
                runs: view.turn.runs
                paragraphs: view.turn.paragraphs
                hasLinkLook: true
                linkColor: Design.link
                linkHoverColor: Design.linkHover
            }
            Row {
                spacing: view.look.rowSpacing
                visible: view.turn.showsStoppedLine
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.turn.answerLine
                    textFormat: Text.PlainText
                    font: Design.caption
                    color: Design.tertiary
                }
                VornButton {
                    visible: view.turn.canEditRequest
                    title: view.words.editRequest
                    systemImage: view.words.editSymbol
                    variant: view.words.quiet
                    tone: view.words.secondary
                    onClicked: view.turn.editRequest()
                }
            }
        }
    }

    Loader {
        width: view.width
        active: view.turn.showsPictures
        visible: view.turn.showsPictures
        sourceComponent: ChatPictureRow {
            width: view.width
            pictures: view.turn.pictures
        }
    }

    Column {
        width: view.width
        spacing: view.look.footerSpacing
        visible: view.turn.showsFooter
        // The sources line gives way first: its words run whole while the row has room beside the
        // thumbs, and are cut before the thumbs move. Its width is its own to the fraction (a
        // layout would round it down and cut a line that fits).
        Row {
            id: footerRow
            width: parent.width
            spacing: view.look.footerRowSpacing
            SourceLine {
                id: sourceLine
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(sourceLine.implicitWidth, footerRow.width - Rules.pickNumber(rateButtons.visible, rateButtons.width + footerRow.spacing, 0)))
                turn: view.turn
                visible: view.turn.hasSources
            }
            RateButtons {
                id: rateButtons
                anchors.verticalCenter: parent.verticalCenter
                turn: view.turn
                visible: view.turn.canRate
            }
        }
        // The open source list comes in with the appear transition (a plain fade under reduce
        // motion): the holder's add transition runs as the list is shown.
        Column {
            width: parent.width
            visible: view.turn.sourcesOpen
            add: Transition {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: Design.motionDuration(view.words.snappy, view.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(view.words.snappy, view.DesignEnvironment.reduceMotion)
                }
                NumberAnimation {
                    property: "scale"
                    from: sourcesArrival.insertScale
                    to: 1
                    duration: Design.motionDuration(view.words.snappy, view.DesignEnvironment.reduceMotion)
                    easing: Design.motionEasing(view.words.snappy, view.DesignEnvironment.reduceMotion)
                }
            }
            TransitionLook {
                id: sourcesArrival
                item: view
                kind: view.words.appear
                shown: true
            }
            Rectangle {
                objectName: "sources"
                width: parent.width
                visible: view.turn.sourcesOpen
                height: sourceRows.implicitHeight + (view.look.paneTop + view.look.paneTop)
                radius: view.look.paneRadius
                color: Design.paneFill
                Column {
                    id: sourceRows
                    x: view.look.paneSide
                    y: view.look.paneTop
                    width: parent.width - (view.look.paneSide + view.look.paneSide)
                    spacing: view.look.sourceRowSpacing
                    Repeater {
                        model: view.turn.sources
                        SourceRow {
                            required property var modelData
                            width: sourceRows.width
                            source: modelData
                            look: view.look
                        }
                    }
                }
            }
        }
    }

    Column {
        x: -view.look.rowPull
        width: view.width + (view.look.rowPull + view.look.rowPull)
        Repeater {
            model: view.turn.meetings
            ListRow {
                required property var modelData
                width: parent.width
                title: modelData.title
                detail: modelData.detail
                icon: modelData.symbol
                when: modelData.when
                whenStyle: view.words.moment
                onOpened: view.turn.openMeeting(modelData.ref)
            }
        }
        Repeater {
            model: view.turn.items
            Loader {
                id: itemRow
                required property var modelData
                width: parent.width
                sourceComponent: Rules.pickComponent(itemRow.modelData.hasRow, compactRow, plainRow)
                Component {
                    id: compactRow
                    CompactItemRow {
                        objectName: "compactItemRow"
                        width: itemRow.width
                        item: itemRow.modelData.row
                    }
                }
                Component {
                    id: plainRow
                    ListRow {
                        width: itemRow.width
                        title: itemRow.modelData.title
                        icon: view.words.loopSymbol
                        onOpened: view.turn.openItem(itemRow.modelData.id)
                    }
                }
            }
        }
        VornButton {
            x: (view.look.rowPull + view.look.rowPull)
            visible: view.turn.showsMore
            title: view.turn.moreTitle
            variant: view.words.quiet
            tone: view.words.secondary
            onClicked: view.turn.showAllItems()
        }
    }

    Repeater {
        model: view.turn.reminders
        ReminderChatCard {
            required property var modelData
            card: modelData
            turn: view.turn
        }
    }

    Column {
        width: view.width
        spacing: view.look.memorySpacing
        Repeater {
            model: view.turn.memory
            Row {
                required property var modelData
                spacing: view.look.memoryGap
                Symbol {
                    name: modelData.symbol
                    size: view.look.memoryIcon
                    color: Design.tertiary
                }
                Text {
                    width: view.width - view.look.memoryIcon - (view.look.memoryGap + view.look.memoryGap)
                    text: modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Design.caption
                    color: Design.tertiary
                }
            }
        }
    }

    Repeater {
        model: view.turn.drafts
        WhatsAppDraftCard {
            required property var modelData
            width: view.width
            card: modelData
            turn: view.turn
        }
    }

    PersonChoiceCard {
        turn: view.turn
        visible: view.turn.showsChoice
    }

    Loader {
        width: view.width
        active: view.turn.showsProposals
        visible: view.turn.showsProposals
        sourceComponent: ProposalCards {
            width: view.width
            list: view.turn.proposalCards
        }
    }

    ChangesView {
        width: view.width
        turn: view.turn
        visible: view.turn.showsChanges
    }

    Row {
        objectName: "failure"
        width: view.width
        spacing: view.look.failureGap
        visible: view.turn.showsFailure
        Accessible.role: Accessible.Grouping
        Symbol {
            name: view.words.failureSymbol
            size: view.look.failureIcon
            color: Design.tertiary
        }
        Text {
            width: Math.min(implicitWidth, view.width - edit.width - view.look.failureIcon - (view.look.failureGap + view.look.failureGap + view.look.failureGap))
            text: view.turn.failure
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Design.body
            color: Design.secondary
        }
        VornButton {
            id: edit
            visible: view.turn.canEditRequest
            title: view.words.editRequest
            systemImage: view.words.editSymbol
            variant: view.words.quiet
            tone: view.words.primary
            onClicked: view.turn.editRequest()
        }
    }
}
