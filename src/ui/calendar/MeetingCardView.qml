// One calendar event in full: when and where, the calendar it comes from, Join and Copy link,
// the owner's answer, the guests, the note, where Vorn found it, and a question to Vorn.
import QtQuick
import Vorn.Design
import Vorn.Calendar
// The Qt 6.4 linter knows neither QtQuick enums nor ids reached from a component.
// qmllint disable unqualified

Item {
    id: view

    required property MeetingCardViewModel card
    readonly property var words: view.card.words

    implicitWidth: view.words.width
    implicitHeight: zoom.implicitHeight

    // The card opens with the focus on itself, a dialog named by its title: its keys still
    // reach the view around it.
    FocusRequest {
        item: zoom
        enabled: true
    }

    Component {
        id: heading
        Column {
            spacing: view.words.headingSpacing
            Row {
                spacing: view.words.rowSpacing
                Text {
                    objectName: "timeLine"
                    visible: !view.card.struck
                    text: view.card.timeLine
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                }
                Text {
                    objectName: "struckTimeLine"
                    visible: view.card.struck
                    text: view.card.timeLine
                    textFormat: Text.PlainText
                    font.family: Design.callout.family
                    font.pixelSize: Design.callout.pixelSize
                    font.strikeout: true
                    color: Design.tertiary
                }
                SoonPulse {
                    objectName: "countdown"
                    visible: view.card.showsCountdown
                    text: view.card.countdown
                    font: Design.callout
                    color: Design.blue
                    isOn: view.card.pulse
                    softest: view.words.pulseSoftest
                }
            }
            Row {
                spacing: view.words.rowSpacing
                visible: view.card.showsPlace
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.card.placeSymbol
                    size: view.words.iconSize
                    color: Design.secondary
                }
                Text {
                    text: view.card.place
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            Row {
                objectName: "calendarLine"
                spacing: view.words.rowSpacing
                visible: view.card.showsCalendar
                Accessible.role: Accessible.StaticText
                Accessible.name: view.card.calendarReading
                Item {
                    width: view.words.dotFrame
                    height: view.words.dotFrame
                    anchors.verticalCenter: parent.verticalCenter
                    AccountDot {
                        anchors.centerIn: parent
                        colorIndex: view.card.calendarColor
                        size: view.words.dotSize
                    }
                }
                Text {
                    text: view.card.calendarWords
                    textFormat: Text.PlainText
                    font: Design.callout
                    color: Design.secondary
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
        }
    }
    Component {
        id: noHeading
        Item {}
    }

    ZoomCard {
        id: zoom
        activeFocusOnTab: true
        width: view.width
        title: view.card.title
        offersClose: true
        subtitle: Rules.pickComponent(view.card.loaded, heading, noHeading)
        onClose: view.card.close()

        EmptyState {
            width: parent.width
            height: view.words.emptyHeight
            visible: view.card.showsEmpty
            title: view.card.emptyTitle
            message: view.card.emptyMessage
            systemImage: view.words.emptySymbol
        }

        Column {
            width: parent.width
            visible: view.card.loaded
            spacing: view.words.bodySpacing

            Row {
                objectName: "cancelled"
                spacing: view.words.rowSpacing
                visible: view.card.cancelled
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.words.cancelledSymbol
                    color: Design.secondary
                }
                Text {
                    text: view.words.cancelledText
                    font: Design.callout
                    color: Design.secondary
                }
            }

            Row {
                objectName: "joinRow"
                spacing: view.words.sectionSpacing
                visible: view.card.showsJoin
                JoinButton {
                    card: view.card
                }
                VornButton {
                    objectName: "copyLink"
                    title: view.card.copyTitle
                    systemImage: view.card.copySymbol
                    variant: view.words.quiet
                    tone: view.words.secondary
                    onClicked: view.card.copyLink()
                }
            }

            Column {
                objectName: "going"
                width: parent.width
                spacing: view.words.sectionSpacing
                visible: view.card.showsGoing
                Text {
                    leftPadding: view.words.inset
                    text: view.words.goingTitle
                    font: Design.footnote
                    color: Design.tertiary
                    Accessible.role: Accessible.Heading
                    Accessible.name: view.words.goingTitle
                }
                // One choice: the chosen answer (else the first) is its one stop, the arrows move it.
                Row {
                    id: answerChoice
                    spacing: view.words.sectionSpacing
                    Accessible.role: Accessible.Grouping
                    Accessible.name: view.words.goingTitle
                    ArrowSteps {
                        id: answerSteps
                        item: answerChoice
                        current: view.card.answerIndex
                        count: view.card.answers.length
                        onStepped: view.card.answer(answerSteps.chosenIndex)
                    }
                    // Over the count, so an answer keeps its buttons and each says when it turns.
                    Repeater {
                        model: view.card.answers.length
                        VornButton {
                            id: answerButton
                            required property int index
                            readonly property var modelData: view.card.answers[answerButton.index]
                            focusPolicy: Rules.pickNumber(Rules.either(answerButton.activeFocus, answerButton.modelData.isStop), Qt.TabFocus, Qt.NoFocus) // qmllint disable type
                            objectName: modelData.title
                            title: modelData.title
                            systemImage: modelData.symbol
                            variant: view.words.quiet
                            tone: modelData.tone
                            enabled: modelData.enabled
                            spokenRole: Accessible.RadioButton
                            spokenChecked: modelData.selected
                            onClicked: view.card.answer(index)
                        }
                    }
                }
                Text {
                    objectName: "answerNote"
                    width: parent.width
                    leftPadding: view.words.inset
                    visible: !view.card.noteError
                    text: view.card.answerNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Design.caption
                    color: Design.tertiary
                }
                Row {
                    objectName: "scopeButtons"
                    visible: view.card.noteScope
                    spacing: view.words.sectionSpacing
                    VornButton {
                        objectName: "thisOne"
                        title: view.words.thisOne
                        variant: view.words.quiet
                        tone: view.words.primary
                        onClicked: view.card.thisOne()
                    }
                    VornButton {
                        objectName: "wholeSeries"
                        title: view.words.wholeSeries
                        variant: view.words.quiet
                        tone: view.words.primary
                        onClicked: view.card.wholeSeries()
                    }
                    VornButton {
                        objectName: "cancelScope"
                        title: view.words.cancel
                        variant: view.words.quiet
                        tone: view.words.secondary
                        onClicked: view.card.cancelScope()
                    }
                }
                FormNote {
                    objectName: "failureNote"
                    x: view.words.noteInset
                    visible: view.card.noteError
                    kind: view.words.error
                    text: view.card.answerNote
                    actionTitle: view.card.noteAction
                    offersAction: true
                    onAction: view.card.noteActionClicked()
                }
            }

            Column {
                objectName: "guests"
                width: parent.width
                spacing: view.words.sectionSpacing
                Text {
                    leftPadding: view.words.inset
                    text: view.card.guestsTitle
                    textFormat: Text.PlainText
                    font: Design.footnote
                    color: Design.tertiary
                    Accessible.role: Accessible.Heading
                    Accessible.name: view.card.guestsTitle
                }
                ReadingSweep {
                    objectName: "guestPlaceholder"
                    x: view.words.inset
                    card: view.card
                    visible: view.card.showsPlaceholder
                    text: view.card.placeholder
                    font: Design.callout
                    color: Design.tertiary
                    isOn: view.card.sweep
                }
                Column {
                    width: parent.width
                    Repeater {
                        model: view.card.guests
                        ListRow {
                            required property var modelData
                            width: parent.width
                            title: modelData.title
                            detail: modelData.detail
                            avatarName: modelData.avatarName
                            dimmed: modelData.dimmed
                        }
                    }
                }
                VornButton {
                    objectName: "showMore"
                    visible: view.card.showsMore
                    title: view.card.moreTitle
                    variant: view.words.quiet
                    tone: view.words.secondary
                    onClicked: view.card.showMore()
                }
            }

            Column {
                objectName: "note"
                width: parent.width
                spacing: view.words.sectionSpacing
                visible: view.card.showsNote
                Text {
                    leftPadding: view.words.inset
                    text: view.words.noteTitle
                    font: Design.footnote
                    color: Design.tertiary
                    Accessible.role: Accessible.Heading
                    Accessible.name: view.words.noteTitle
                }
                TextEdit {
                    width: parent.width
                    leftPadding: view.words.inset
                    text: view.card.note
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: Design.callout
                    color: Design.secondary
                    height: Math.min(implicitHeight, view.words.noteLines * noteMetrics.height + topPadding + bottomPadding)
                    clip: true
                    FontMetrics {
                        id: noteMetrics
                        font: Design.callout
                    }
                }
            }

            Column {
                objectName: "foundIn"
                spacing: view.words.sectionSpacing
                visible: view.card.showsFoundIn
                Text {
                    leftPadding: view.words.inset
                    text: view.words.foundInTitle
                    font: Design.footnote
                    color: Design.tertiary
                    Accessible.role: Accessible.Heading
                    Accessible.name: view.words.foundInTitle
                }
                Text {
                    leftPadding: view.words.inset
                    text: view.words.foundInWord
                    font: Design.callout
                    color: Design.secondary
                }
            }

            Item {
                width: parent.width
                height: ask.implicitHeight
                visible: view.card.showsAsk
                VornButton {
                    id: ask
                    objectName: "ask"
                    anchors.right: parent.right
                    title: view.words.askTitle
                    systemImage: view.words.askSymbol
                    variant: view.words.quiet
                    tone: view.words.primary
                    onClicked: view.card.ask()
                }
            }
        }
    }
}
